/*
 * Checks text from the font up to labels on screen: glyph coverage, colour markup, line breaking
 * and when a label's picture is made again. Parsing and measuring are tested directly on TextImage
 * without drawing. The tests that look at the screen count lit or coloured pixels in rectangles
 * instead of comparing glyph shapes, so they hold for small differences in how a glyph is drawn.
 */
#include <gtest/gtest.h>

#include "engine/UI.hpp"
#include "engine/render/RenderFixture.hpp"

namespace engine::test {

namespace {
// Lit pixels (any channel above half) inside a screen rectangle (bottom-left origin).
int Lit(const Texture& shot, int x0, int y0, int x1, int y1, bool (*pred)(Color)) {
    // The right and top ends are excluded, so rectangles that share a border count no pixel twice.
    // The picture's rows run from the top, hence the flip below: in a 200 px high shot y = 80
    // reads row 119.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += pred(shot.GetPixel(x, shot.height() - 1 - y));
    return n;
}
bool AnyLit(Color c) {
    return c.r > 0.5f || c.g > 0.5f || c.b > 0.5f;
}
// The gap between 0.3 and 0.6 leaves out the dim, antialiased rims of glyphs, which would
// otherwise blur the counts.
bool Reddish(Color c) {
    return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f;
}
bool Greenish(Color c) {
    return c.g > 0.6f && c.r < 0.3f && c.b < 0.3f;
}
}  // namespace

TEST(Text, OneFaceCoversLatinAndCjk) {
    TestWorld w;
    Font* f = Font::Get(24);
    ASSERT_TRUE(f);
    for (char32_t ch : {U'A', U'z', U'农', U'场', U'调', U'！'})
        EXPECT_TRUE(f->HasGlyph(ch)) << static_cast<unsigned>(ch);
    EXPECT_GT(f->Advance(U'农'), f->Advance(U'i'));
}

TEST(Text, CjkAndLatinLabelDrawsBothHalves) {
    HeadlessWorld w(400, 200);
    UIRoot& root = UIRoot::Get();
    GameObject& g = w.Create("label");
    g.transform().SetParent(&root.transform(), false);
    auto& label = g.AddComponent<UILabel>();
    label.text = "Farm农场";
    label.fontSize = 40;
    w.Step();
    Vec2 size = label.printedSize();
    ASSERT_GT(size.x, 100);
    auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot);
    // The Latin word sits left of the centre line and the two CJK characters right of it.
    int x0 = 200 - int(size.x / 2), x1 = 200 + int(size.x / 2);
    int latinWidth = 0;
    // The cast keeps a negative char from turning into a huge code point. The summed advances mark
    // where the Latin word ends and the CJK part begins.
    for (char c : std::string("Farm"))
        latinWidth += Font::Get(40)->Advance(static_cast<unsigned char>(c));
    int left = Lit(*shot, x0, 80, x0 + latinWidth, 120, AnyLit);
    int right = Lit(*shot, x0 + latinWidth, 80, x1, 120, AnyLit);
    EXPECT_GT(left, 100);
    EXPECT_GT(right, 150);
    EXPECT_EQ(Lit(*shot, 0, 0, 400, 60, AnyLit), 0);  // nothing far below the line
}

TEST(Text, ColourMarkupTintsRuns) {
    HeadlessWorld w(400, 200);
    GameObject& g = w.Create("label");
    MakeCamera(w, Color::Black(), 1.0f);  // 100 px per unit on 200 px
    auto& label = g.AddComponent<TextLabel>();
    // Each run has two full-width characters, so the centred line changes colour at x = 200, the
    // middle of the surface.
    label.text = "<color=#FF0000FF>红红</color><color=#00FF00>绿绿</color>";
    label.fontSize = 48;
    w.Step();
    auto shot = Screenshot::Capture();
    int red = Lit(*shot, 0, 0, 200, 200, Reddish), green = Lit(*shot, 200, 0, 400, 200, Greenish);
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
    EXPECT_EQ(Lit(*shot, 0, 0, 200, 200, Greenish), 0);
    EXPECT_EQ(Lit(*shot, 200, 0, 400, 200, Reddish), 0);
}

TEST(Text, MarkupParsing) {
    // Tags nest, and a closing tag returns to the colour around it: in the second case z is blue
    // again after the red y. A closing tag without an opening one and an unknown colour name stay
    // in the text as written. Eight hex digits include alpha, so 80 gives 128 / 255. An unclosed
    // tag colours everything to the end.
    struct Case {
        const char* text;
        std::string plain;
        Color first, last;
    } cases[] = {
        {"<color=#FF000080>a</color>b", "ab", {1, 0, 0, 128 / 255.f}, Color::White()},
        {"<color=#0000FF>x<color=red>y</color>z</color>", "xyz", {0, 0, 1, 1}, {0, 0, 1, 1}},
        {"plain</color>", "plain</color>", Color::White(), Color::White()},
        {"<color=bogus>q", "<color=bogus>q", Color::White(), Color::White()},
        {"\xe7\xbb\xbf<color=green>ok", "\xe7\xbb\xbfok", Color::White(), {0, 0.5f, 0, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto glyphs = TextImage::Parse(c.text);
        ASSERT_FALSE(glyphs.empty());
        EXPECT_EQ(TextImage::StripMarkup(c.text), c.plain);
        EXPECT_EQ(glyphs.front().color, c.first);
        EXPECT_EQ(glyphs.back().color, c.last);
    }
}

TEST(Text, WrapsAtWordsAndBetweenCjkCharacters) {
    TestWorld w;
    Font* f = Font::Get(20);
    ASSERT_TRUE(f);
    const float line = static_cast<float>(f->lineHeight());
    float twoWords = TextImage::Measure("aaa bbb", 20).x;
    // One pixel more than two words need: the third word moves to a second line. Without a width,
    // as in the next check, nothing wraps.
    EXPECT_EQ(TextImage::Measure("aaa bbb ccc", 20, twoWords + 1).y, 2 * line);
    EXPECT_EQ(TextImage::Measure("aaa bbb ccc", 20).y, line);
    // CJK text may break between any two of these characters: seven at three per line make 3 + 3 +
    // 1, so three lines.
    float three = 3.f * f->Advance(U'一');
    EXPECT_EQ(TextImage::Measure("一二三四五六七", 20, three + 1).y, 3 * line);
    EXPECT_EQ(TextImage::Measure("one\ntwo", 20).y, 2 * line);
    // Must agree with Measure, but takes the width before the font size.
    EXPECT_EQ(GUI::CalcHeight("一二三四五六七", three + 1, 20), 3 * line);
}

TEST(Text, UnchangedLabelIsNotRenderedAgain) {
    HeadlessWorld w;
    UIRoot& root = UIRoot::Get();
    GameObject& g = w.Create("label");
    g.transform().SetParent(&root.transform(), false);
    auto& label = g.AddComponent<UILabel>();
    label.text = "分数 10";
    // Five frames with the same text make one picture. Each later change of text or font size adds
    // exactly one more.
    w.Step(5);
    EXPECT_EQ(label.image().renderCount(), 1);
    label.text = "分数 11";
    w.Step(5);
    EXPECT_EQ(label.image().renderCount(), 2);
    label.fontSize = 30;
    w.Step();
    EXPECT_EQ(label.image().renderCount(), 3);
}

}  // namespace engine::test
