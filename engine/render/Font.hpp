#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

// The game's one face (Latin and CJK): WenQuanYi Micro Hei from its Debian path, or the file named by
// the setting "Font". Opened once per pixel size through SDL2_ttf.
class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static std::string path();
    // The face at a pixel size (clamped to 1..512); null (and an error once) when it cannot be opened.
    static Font* Get(int pixelSize);

    int pixelSize() const { return size_; }
    int lineHeight() const;
    int ascent() const;
    bool HasGlyph(char32_t ch) const;
    // Horizontal advance of one character in pixels (0 for a missing glyph).
    int Advance(char32_t ch);
    // Width in pixels of UTF-8 text as SDL_ttf draws it (kerning included): the width of RenderWhite's
    // picture of the same text.
    int Width(const std::string& utf8);

    // Renders UTF-8 text in white with alpha coverage; RGBA rows from the top into `out`.
    // Returns false when nothing could be drawn.
    bool RenderWhite(const std::string& utf8, int& w, int& h, std::vector<unsigned char>& out);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    Font(void* ttf, int size) : ttf_(ttf), size_(size) {}
    void* ttf_;
    int size_;
    std::vector<int> asciiAdvance_;
};

}  // namespace engine
