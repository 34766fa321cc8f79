#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Texture;

enum class TextAlignment { Left, Center, Right };

// One piece of text rendered into a texture, re-rendered only when its text or style changes, so an
// unchanged label costs nothing per frame. Text is UTF-8 (Latin and CJK in one face) with colour
// mark-up: <color=#RRGGBBAA>...</color>, <color=#RRGGBB>...</color> or a colour name (red, green,
// blue, white, black, yellow, cyan, magenta, grey, orange); tags nest; text outside any tag is white
// (the renderer's own colour tints it all). Lines break at '\n' and, with a wrap width, before the
// word (or, in CJK text, the character) that would cross it.
class TextImage {
public:
    struct Glyph {
        char32_t ch;
        Color color;
    };
    // The characters of a marked-up text with their colours (the tags removed).
    static std::vector<Glyph> Parse(const std::string& markedUp);
    // The text without its mark-up.
    static std::string StripMarkup(const std::string& markedUp);
    // Size in pixels the text would take.
    static Vec2 Measure(const std::string& text, int fontSize, float wrapWidth = 0);

    // Brings the image up to date; true when it had to be rendered again.
    bool Update(const std::string& text, int fontSize, float wrapWidth = 0,
                TextAlignment align = TextAlignment::Left);
    // Null until something visible was rendered.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Vec2 size() const { return size_; }
    int lineCount() const { return lines_; }
    int renderCount() const { return renders_; }

private:
    std::string text_;
    int fontSize_ = -1;
    float wrap_ = -1;
    TextAlignment align_ = TextAlignment::Left;
    std::shared_ptr<Texture> texture_;
    Vec2 size_;
    int lines_ = 0;
    int renders_ = 0;
};

}  // namespace engine
