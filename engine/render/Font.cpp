/*
 * Opens the game's face through SDL_ttf on demand and measures or rasterises text with it.
 * Font::Get is the way in: it looks up the file and pixel size in a static map, starts the library
 * and opens the face on a miss, and returns a pointer that the map owns, so callers must not
 * delete it. The other methods work on that open face, and Advance also fills a small cache as it
 * goes.
 */
#include "engine/render/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/io/Settings.hpp"

namespace engine {

namespace {
TTF_Font* F(void* p) {
    return static_cast<TTF_Font*>(p);
}
}  // namespace

std::string Font::path() {
    std::string p = Settings::GetString("Font");
    return p.empty() ? kDefaultPath : p;
}

Font* Font::Get(int pixelSize) {
    // The path is part of the key, so after the setting changes new calls open the new file while
    // pointers already handed out stay valid.
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
    // Shared by both failures below: the first one is logged and later ones stay silent. Failures
    // are not stored in the map, so a later call tries again.
    static bool reported = false;
    pixelSize = std::max(1, std::min(pixelSize, 512));
    std::string file = path();
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!reported) Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
        reported = true;
        return nullptr;
    }
    // Index 0 takes the first face of a collection file such as a .ttc.
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (!f) {
        if (!reported) Log::Error("Cannot open the font " + file + ": " + TTF_GetError());
        reported = true;
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font(f, pixelSize));
    Font* raw = font.get();
    fonts[key] = std::move(font);
    return raw;
}

Font::~Font() {
    // The static map dies at program exit, perhaps after SDL_ttf was shut down; closing a face
    // then would be invalid.
    if (TTF_WasInit()) TTF_CloseFont(F(ttf_));
}

int Font::lineHeight() const {
    return TTF_FontLineSkip(F(ttf_));
}

int Font::ascent() const {
    return TTF_FontAscent(F(ttf_));
}

bool Font::HasGlyph(char32_t ch) const {
    return TTF_GlyphIsProvided32(F(ttf_), static_cast<Uint32>(ch)) != 0;
}

int Font::Advance(char32_t ch) {
    if (ch < 128) {
        // -1 marks a character not yet measured, because 0 is a real result for a missing glyph.
        if (asciiAdvance_.empty()) asciiAdvance_.assign(128, -1);
        if (asciiAdvance_[ch] >= 0) return asciiAdvance_[ch];
    }
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(F(ttf_), static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    if (ch < 128) asciiAdvance_[ch] = adv;
    return adv;
}

int Font::Width(const std::string& utf8) {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(F(ttf_), utf8.c_str(), &w, &h) == 0 ? w : 0;
}

bool Font::RenderWhite(const std::string& utf8, int& w, int& h, std::vector<unsigned char>& out) {
    if (utf8.empty()) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended(F(ttf_), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    out.resize(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because the surface's pitch may be wider than w * 4, while the
    // output is tightly packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(
            out.data() + static_cast<std::size_t>(y) * w * 4,
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
