#include <gtest/gtest.h>

#include "engine/render/Font.hpp"
#include "engine/render/TextImage.hpp"
#include "support/TestWorld.hpp"

namespace engine {

namespace {
// The width of SDL_ttf's own picture of a text.
int DrawnWidth(Font& font, const std::string& utf8) {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    EXPECT_TRUE(font.RenderWhite(utf8, w, h, px)) << utf8;
    return w;
}
}  // namespace

// What a line measures is what it draws: kerned Latin, CJK and mixed strings, and colour runs (each
// drawn on its own, side by side). A line exactly as wide as the wrap width stays one line.
TEST(TextWidth, MeasuredWidthIsTheDrawnWidth) {
    TestWorld w;
    const struct {
        const char* text;
        std::vector<std::string> runs;  // the pieces drawn one by one
        int size;
    } cases[] = {
        {"AVAVAVAV", {"AVAVAVAV"}, 40},
        {"To Wa Ty LT.", {"To Wa Ty LT."}, 32},
        {"\xE5\x86\x9C\xE5\x9C\xBA\xE8\xB0\x83", {"\xE5\x86\x9C\xE5\x9C\xBA\xE8\xB0\x83"}, 36},
        {"Farm \xE5\x86\x9C\xE5\x9C\xBA AV!", {"Farm \xE5\x86\x9C\xE5\x9C\xBA AV!"}, 28},
        {"<color=#ff0000>AVA</color>VAV<color=#00ff00>AV</color>", {"AVA", "VAV", "AV"}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Font* font = Font::Get(c.size);
        ASSERT_TRUE(font);
        int drawn = 0;
        for (const auto& run : c.runs)
            drawn += DrawnWidth(*font, run);
        EXPECT_EQ(TextImage::Measure(c.text, c.size, 0).x, static_cast<float>(drawn));
        TextImage image;
        image.Update(c.text, c.size, 0, TextAlignment::Center);
        EXPECT_EQ(image.size().x, static_cast<float>(drawn));
        EXPECT_EQ(image.lineCount(), 1);
        TextImage wrapped;
        wrapped.Update(c.text, c.size, static_cast<float>(drawn), TextAlignment::Center);
        EXPECT_EQ(wrapped.lineCount(), 1) << "wrapped although it fits";
    }
}

// Broken UTF-8 decodes strictly: every malformed sequence is one U+FFFD per byte skipped, and the text
// after it reads on.
TEST(TextWidth, Utf8IsDecodedStrictly) {
    const struct {
        const char* name;
        std::string bytes;
        std::u32string want;
    } cases[] = {
        {"plain", "Ab\xE5\x86\x9C\xF0\x9F\x90\x84", U"Ab\u519C\U0001F404"},
        {"overlong slash",
         "\xC0\xAF"
         "x",
         U"\uFFFD\uFFFDx"},
        {"overlong NUL in three",
         "\xE0\x80\x80"
         "x",
         U"\uFFFD\uFFFD\uFFFDx"},
        {"overlong in four", "\xF0\x82\x82\xAC", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"surrogate",
         "\xED\xA0\x80"
         "x",
         U"\uFFFD\uFFFD\uFFFDx"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead byte F8", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated at the end", "a\xE5\x86", U"a\uFFFD\uFFFD"},
        {"stray continuation",
         "\x80"
         "a",
         U"\uFFFDa"},
        {"highest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u32string got;
        for (const auto& g : TextImage::Parse(c.bytes))
            got += g.ch;
        EXPECT_EQ(got, c.want);
    }
}

}  // namespace engine
