/*
 * Turns marked-up UTF-8 text into a texture. Parse yields one coloured glyph per character, Layout
 * cuts the glyphs into lines, and Update draws each line as runs of a single colour. Measuring and
 * drawing share the same run splitting, so line widths agree with where the runs land. Update
 * remembers its last inputs and does nothing while they stay the same.
 */
#include "engine/render/TextImage.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Font.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {
// Decodes one UTF-8 sequence at s[i], strictly: a stray or missing continuation byte, an overlong
// form, a surrogate or a value past U+10FFFF reads as U+FFFD and skips one byte.
char32_t NextCodepoint(const std::string& s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes: 0xE4 >> 4 is 14, so two
    // follow. A stray continuation byte matches no pattern and gives -1.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The last byte of the sequence, at i + extra, must lie inside the string. The added 1 keeps
    // this test from rejecting a plain ASCII byte.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E4 B8 AD
    // gives 4, then 0x138, then 0x4E2D.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};  // the shortest form's range
    // Bytes C0 80 decode to 0, below the 0x80 that a two-byte form must reach, so they are refused
    // as overlong.
    if (cp < kLeast[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Leaves `out` untouched when it returns false. Names match in lower case only.
bool ParseColor(const std::string& v, Color& out) {
    if (!v.empty() && v[0] == '#') {
        std::string hex = v.substr(1);
        // The digits are checked first because strtoul would also take signs, leading spaces and
        // an "0x" prefix.
        if ((hex.size() != 6 && hex.size() != 8) ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        unsigned long n = std::strtoul(hex.c_str(), nullptr, 16);
        // Six digits get an opaque alpha appended: ff8000 becomes 0xff8000ff.
        out = Color::Hex(hex.size() == 6 ? static_cast<unsigned>((n << 8) | 0xff) : static_cast<unsigned>(n));
        return true;
    }
    static const std::pair<const char*, Color> names[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    };
    for (auto& [n, c] : names)
        if (v == n) {
            out = c;
            return true;
        }
    return false;
}

// A half-open range of glyph indices with its width in pixels. The newline or space that ended the
// line is not part of it.
struct Line {
    std::size_t begin, end;
    int width;
};

// The drawn width of glyphs [a, b): each run of one colour is drawn (and so measured) by SDL_ttf as a
// whole, kerning included, and the runs sit side by side.
int RunEnd(const std::vector<TextImage::Glyph>& g, std::size_t k, std::size_t end) {
    // Finds the index just past the run that starts at k. With k < end the result is at least k +
    // 1, which is what moves the callers' loops forward.
    std::size_t e = k;
    while (e < end && g[e].color == g[k].color)
        ++e;
    return static_cast<int>(e);
}

std::string Utf8Of(const std::vector<TextImage::Glyph>& g, std::size_t a, std::size_t b) {
    std::string out;
    for (std::size_t k = a; k < b; ++k)
        AppendUtf8(out, g[k].ch);
    return out;
}

int WidthOf(const std::vector<TextImage::Glyph>& g, std::size_t a, std::size_t b, Font& font) {
    int w = 0;
    for (std::size_t k = a; k < b;) {
        const auto e = static_cast<std::size_t>(RunEnd(g, k, b));
        w += font.Width(Utf8Of(g, k, e));
        k = e;
    }
    return w;
}

// Breaks lines greedily. With glyphs 10 pixels wide and a wrap of 40, "ab cd" overflows at 'd' (50
// pixels); the last space is at 2, so the first line is [0, 2) and the next starts at 3, dropping
// the space.
std::vector<Line> Layout(const std::vector<TextImage::Glyph>& g, Font& font, float wrap) {
    std::vector<Line> lines;
    std::size_t start = 0;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < g.size(); ++i) {
        const char32_t ch = g[i].ch;
        if (ch == '\n') {
            lines.push_back({start, i, WidthOf(g, start, i, font)});
            start = i + 1;
            lastSpace = std::string::npos;
            continue;
        }
        // i > start leaves at least one glyph on a line however small the wrap is, so the loop
        // cannot produce endless empty lines. A space may hang over the edge without causing a
        // break.
        if (wrap > 0 && i > start && ch != ' ' && WidthOf(g, start, i + 1, font) > wrap) {
            if (lastSpace != std::string::npos && lastSpace > start) {
                lines.push_back({start, lastSpace, WidthOf(g, start, lastSpace, font)});
                start = lastSpace + 1;
            } else {
                // With no usable space, the break falls right before this glyph, as in CJK text or
                // an overlong word.
                lines.push_back({start, i, WidthOf(g, start, i, font)});
                start = i;
            }
            // The remembered space now lies before the new start and must not be used again.
            lastSpace = std::string::npos;
        }
        if (ch == ' ') lastSpace = i;
    }
    // The rest is a line even when empty, so text ending in a newline has one more, blank line.
    lines.push_back({start, g.size(), WidthOf(g, start, g.size(), font)});
    return lines;
}
}  // namespace

std::vector<TextImage::Glyph> TextImage::Parse(const std::string& s) {
    std::vector<Glyph> out;
    // White sits at the bottom and is never popped, because a closing tag counts only while the
    // stack holds more than one colour. This keeps back() valid.
    std::vector<Color> stack{Color::White()};
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            if (s.compare(i, 7, "<color=") == 0) {
                auto close = s.find('>', i);
                Color c;
                // A tag that is unclosed or names an unknown colour falls through, and its
                // characters show as ordinary text.
                if (close != std::string::npos && ParseColor(s.substr(i + 7, close - i - 7), c)) {
                    stack.push_back(c);
                    i = close + 1;
                    continue;
                }
            } else if (s.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
                stack.pop_back();
                i += 8;
                continue;
            }
        }
        char32_t cp = NextCodepoint(s, i);
        // Dropping '\r' makes Windows line ends break like a lone '\n'.
        if (cp == '\r') continue;
        out.push_back({cp, stack.back()});
    }
    return out;
}

std::string TextImage::StripMarkup(const std::string& markedUp) {
    // Characters are encoded afresh from the parsed glyphs, so invalid bytes come out as U+FFFD
    // and '\r' is gone.
    std::string out;
    for (const Glyph& g : Parse(markedUp))
        AppendUtf8(out, g.ch);
    return out;
}

Vec2 TextImage::Measure(const std::string& text, int fontSize, float wrapWidth) {
    Font* font = Font::Get(fontSize);
    if (!font || text.empty()) return {};
    auto lines = Layout(Parse(text), *font, wrapWidth);
    int w = 0;
    for (auto& l : lines)
        w = std::max(w, l.width);
    return {static_cast<float>(w), static_cast<float>(lines.size() * font->lineHeight())};
}

bool TextImage::Update(const std::string& text, int fontSize, float wrapWidth, TextAlignment align) {
    if (text == text_ && fontSize == fontSize_ && wrapWidth == wrap_ && align == align_) return false;
    text_ = text;
    fontSize_ = fontSize;
    wrap_ = wrapWidth;
    align_ = align;
    // The old result is cleared before the early returns below, so empty text or a missing font
    // leaves no outdated texture or size behind.
    ++renders_;
    texture_.reset();
    size_ = {};
    lines_ = 0;
    Font* font = Font::Get(fontSize);
    if (!font || text.empty()) return true;
    auto glyphs = Parse(text);
    auto lines = Layout(glyphs, *font, wrapWidth);
    int w = 0;
    for (auto& l : lines)
        w = std::max(w, l.width);
    const int lh = font->lineHeight();
    int h = static_cast<int>(lines.size()) * lh;
    lines_ = static_cast<int>(lines.size());
    size_ = {static_cast<float>(w), static_cast<float>(h)};
    // Text made only of newlines has lines and a height but no width; it keeps its size and gets
    // no texture.
    if (w <= 0 || h <= 0) return true;
    auto tex = std::make_shared<Texture>(w, h);
    std::vector<unsigned char> pixels;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // All lines align within the widest one: a 41 pixel line in a 100 pixel image starts at 29
        // when centred.
        int x = align == TextAlignment::Left     ? 0
                : align == TextAlignment::Center ? (w - line.width) / 2
                                                 : w - line.width;
        const int y0 = static_cast<int>(li) * lh;
        std::size_t k = line.begin;
        while (k < line.end) {
            // One run of a single colour, placed by its measured width.
            const auto e = static_cast<std::size_t>(RunEnd(glyphs, k, line.end));
            const std::string utf8 = Utf8Of(glyphs, k, e);
            const int runWidth = font->Width(utf8);
            int rw = 0, rh = 0;
            const Color c = glyphs[k].color;
            if (font->RenderWhite(utf8, rw, rh, pixels)) {
                const std::uint8_t cr = static_cast<std::uint8_t>(c.r * 255.f + 0.5f);
                const std::uint8_t cg = static_cast<std::uint8_t>(c.g * 255.f + 0.5f);
                const std::uint8_t cb = static_cast<std::uint8_t>(c.b * 255.f + 0.5f);
                // A rendered run may be larger than its measured box, so whatever falls outside
                // the texture is clipped.
                for (int py = 0; py < rh && y0 + py < h; ++py)
                    for (int px = 0; px < rw && x + px < w; ++px) {
                        if (x + px < 0) continue;
                        // Only the glyph's alpha is used, scaled by the colour's own: 128 at half
                        // opacity becomes 64.
                        float a = pixels[(static_cast<std::size_t>(py) * rw + px) * 4 + 3] / 255.f * c.a;
                        std::uint8_t* d = tex->data() + (static_cast<std::size_t>(y0 + py) * w + x + px) * 4;
                        std::uint8_t ab = static_cast<std::uint8_t>(a * 255.f + 0.5f);
                        // Where neighbouring runs or lines overlap the stronger pixel stays, so a
                        // glyph's faint edge does not erase the one beside it.
                        if (ab <= d[3]) continue;
                        d[0] = cr;
                        d[1] = cg;
                        d[2] = cb;
                        d[3] = ab;
                    }
            }
            // Advances by the measured width, not the rendered one, to match what Layout added up.
            x += runWidth;
            k = e;
        }
    }
    tex->Apply();
    texture_ = tex;
    return true;
}

}  // namespace engine
