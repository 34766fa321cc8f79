#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/platform/Application.hpp"
#include "engine/render/RenderFixture.hpp"

namespace engine::test {

TEST(Texture, SvgIsRasterisedAtItsNaturalSize) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
        "<rect x='0' y='0' width='100' height='100' fill='#ff0000'/>"
        "<rect x='100' y='0' width='100' height='100' fill='#0000ff'/></svg>";
    auto t = Texture::Decode(svg, "test.svg");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 200);
    EXPECT_EQ(t->height(), 100);
    EXPECT_EQ(t->GetPixel(50, 50), (Color{1, 0, 0, 1}));
    EXPECT_EQ(t->GetPixel(150, 50), (Color{0, 0, 1, 1}));
    // 100 px of art per world unit.
    auto s = Sprite::Create(t);
    EXPECT_EQ(s->size(), Vec2(2, 1));
}

TEST(Texture, ScreenshotPngDecodesToTheSamePixels) {
    HeadlessWorld w;
    TempDir dir;
    MakeCamera(w, Color{0, 1, 0, 1});
    MakeSprite(w, SolidTexture(40, 40), {0, 0, 0}, Color{1, 0, 0, 1});
    w.Step();
    ASSERT_TRUE(Screenshot::Save(dir.path() / "frame.png"));
    // Binary mode matters: on platforms that translate line ends, a text stream would alter the
    // PNG bytes.
    std::ifstream in(dir.path() / "frame.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = Texture::Decode(bytes, "frame.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 320);
    // The 40 px sprite covers x = 140 to 180 and y = 70 to 110, so the centre is sprite and the
    // corner pixel is background.
    EXPECT_EQ(t->GetPixel(160, 90), (Color{1, 0, 0, 1}));
    EXPECT_EQ(t->GetPixel(5, 5), (Color{0, 1, 0, 1}));
}

TEST(Texture, MissingPictureIsACheckLoggedOnce) {
    TestWorld w;
    auto a = Texture::LoadOrPlaceholder("Textures/no-such-picture");
    auto b = Texture::LoadOrPlaceholder("Textures/no-such-picture");
    ASSERT_TRUE(a);
    // Both loads give the same texture object, not two equal ones.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetPixel(0, 0), (Color{1, 0, 1, 1}));
    EXPECT_EQ(a->GetPixel(16, 0), Color::White());
    // Counts only warnings that name this picture, so an unrelated warning can't change the
    // result.
    int warnings = 0;
    for (auto& m : w.warnings())
        warnings += m.find("no-such-picture") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // Decode reports unreadable bytes with a null result, whereas LoadOrPlaceholder above still
    // returns a texture.
    EXPECT_FALSE(Texture::Decode("not a picture", "junk.png"));
}

TEST(SpriteAtlas, PackedSpritesPointAtTheirPixels) {
    TestWorld w;
    std::map<std::string, std::shared_ptr<Texture>> pics = {{"b_tall", SolidTexture(10, 30, {0, 1, 0, 1})},
                                                            {"a_wide", SolidTexture(40, 10, {1, 0, 0, 1})},
                                                            {"B", SolidTexture(5, 5, {0, 0, 1, 1})}};
    auto atlas = SpriteAtlas::Pack(pics);
    // Names come in byte order, in which capitals sort before small letters, so "B" precedes
    // "a_wide".
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"B", "a_wide", "b_tall"}));
    for (auto& [name, pic] : pics) {
        auto s = atlas->Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->texture, atlas->texture());
        EXPECT_EQ(s->rect.w, pic->width());
        EXPECT_EQ(s->rect.h, pic->height());
        Color want = pic->GetPixel(0, 0);
        // Checking the first and the last pixel inside the region catches a wrong offset as well
        // as a wrong size, because each picture has its own plain colour.
        EXPECT_EQ(atlas->texture()->GetPixel(int(s->rect.x), int(s->rect.y)), want) << name;
        EXPECT_EQ(atlas->texture()->GetPixel(int(s->rect.x + s->rect.w - 1), int(s->rect.y + s->rect.h - 1)),
                  want)
            << name;
    }
    // GetSprite gives a sprite with the placeholder texture for an unknown name and logs a
    // warning, so callers can draw it without a null check.
    auto missing = atlas->GetSprite("nope");
    EXPECT_EQ(missing->texture, Texture::Placeholder());
    EXPECT_TRUE(w.SawWarning("nope"));
}

// Many pictures of mixed shapes: each sits inside the sheet, none overlaps another or comes closer than
// the filtering gap, and the sheet wastes less than its pictures' own area.
TEST(SpriteAtlas, ManyPicturesPackTightlyWithoutTouching) {
    TestWorld w;
    std::map<std::string, std::shared_ptr<Texture>> pics;
    long area = 0;
    for (int i = 0; i < 60; ++i) {
        // Sizes that vary widely yet are the same on each run: widths from 4 to 93 and heights
        // from 4 to 73. Picture 1 is 41 x 57.
        const int pw = 4 + (i * 37) % 90, ph = 4 + (i * 53) % 70;
        pics["p" + std::to_string(i)] = SolidTexture(pw, ph, {1, 1, 1, 1});
        area += static_cast<long>(pw) * ph;
    }
    auto atlas = SpriteAtlas::Pack(pics);
    const auto& tex = *atlas->texture();
    EXPECT_LT(static_cast<long>(tex.width()) * tex.height(), 2 * area);
    std::vector<Rect> placed;
    for (auto& [name, pic] : pics) {
        auto s = atlas->Find(name);
        ASSERT_TRUE(s) << name;
        const Rect r = s->rect;
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, tex.width()) << name;
        EXPECT_LE(r.y + r.h, tex.height()) << name;
        // Each region is compared with those placed before it, so every pair is checked once. Two
        // regions are apart if at least 2 px separate them on one axis: one that starts at x = 0
        // and is 10 px wide needs its right neighbour at x = 12 or beyond.
        for (const Rect& o : placed) {
            const bool apart =
                r.x + r.w + 2 <= o.x || o.x + o.w + 2 <= r.x || r.y + r.h + 2 <= o.y || o.y + o.h + 2 <= r.y;
            EXPECT_TRUE(apart) << name;
        }
        placed.push_back(r);
    }
}

TEST(SpriteAtlas, JsonListNamesRegionsAndPivots) {
    TestWorld w;
    // The regions have to be readable from the list even though the sheet picture itself can't be
    // found.
    auto atlas = SpriteAtlas::FromJson(
        R"({"texture": "Textures/missing-sheet", "sprites": [
             {"name": "frame_02", "x": 10, "y": 0, "w": 10, "h": 20, "pivot": [0.5, 0]},
             {"name": "frame_01", "x": 0, "y": 0, "w": 10, "h": 20}]})");
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"frame_01", "frame_02"}));
    auto s = atlas->Find("frame_02");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect, (Rect{10, 0, 10, 20}));
    // The pivot is the sprite's origin. With 10 px = 0.1 units of width and a pivot at half of it,
    // the left edge is at -0.05; a pivot of 0 in y puts the bottom edge at 0.
    EXPECT_EQ(s->localBounds(), (Rect{-0.05f, 0, 0.1f, 0.2f}));
    // Malformed JSON gives an empty atlas, not a null one, and the warning carries the name passed
    // as second argument.
    auto bad = SpriteAtlas::FromJson("{ nope", "broken");
    EXPECT_EQ(bad->size(), 0u);
    EXPECT_TRUE(w.SawWarning("broken"));
}

}  // namespace engine::test

namespace engine::test {

TEST(Screenshots, CommandLineShotsEveryFewSecondsOfGameTime) {
    TempDir dir;
    CommandLine cl;
    cl.shots = dir.path() / "shots";
    cl.shotEvery = 0.5f;
    // The command line is shared by the whole process, so it is set before the world starts and
    // put back to its defaults afterwards; otherwise later tests would save shots too.
    Application::SetCommandLine(cl);
    {
        // The world lives only in this block, so it is gone before the command line is reset and
        // the files are read.
        HeadlessWorld w;
        MakeCamera(w, Color{1, 0, 0, 1});
        w.StepSeconds(1.2f);
    }
    Application::SetCommandLine({});
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.path() / "shots"))
        names.push_back(e.path().filename().string());
    // A directory iterator returns entries in no particular order.
    std::sort(names.begin(), names.end());
    // Three shots 0.5 s apart fit into 1.2 s only if the first is taken near the start: 0, 0.5 and
    // 1.0 s, for example.
    EXPECT_EQ(names, (std::vector<std::string>{"shot-0001.png", "shot-0002.png", "shot-0003.png"}));
    std::ifstream in(dir.path() / "shots" / "shot-0002.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = Texture::Decode(bytes, "shot");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetPixel(10, 10), (Color{1, 0, 0, 1}));
}

// A plain TestWorld that is never stepped has drawn no frame. Save then returns false and must not
// leave an empty file behind.
TEST(Screenshots, NothingToSaveWithoutDrawing) {
    TestWorld w;
    TempDir dir;
    EXPECT_FALSE(Screenshot::Save(dir.path() / "x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
    EXPECT_EQ(Screenshot::Capture(), nullptr);
}

}  // namespace engine::test

namespace engine::test {

TEST(SpriteAtlas, FolderOfPicturesLoadsThroughResources) {
    TestWorld w;
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Textures" / "Cow");
    auto svg = [](const char* fill, int wpx, int hpx) {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(wpx) + "' height='" +
               std::to_string(hpx) + "'><rect width='" + std::to_string(wpx) + "' height='" +
               std::to_string(hpx) + "' fill='" + fill + "'/></svg>";
    };
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the folder is mounted. They are written in reverse order, so the sorted
    // names expected below don't come from the order of creation.
    std::ofstream(dir.path() / "Textures" / "Cow" / "cow_02.svg") << svg("#00ff00", 30, 20);
    std::ofstream(dir.path() / "Textures" / "Cow" / "cow_01.svg") << svg("#ff0000", 40, 10);
    // A file that isn't a picture must not become a sprite of the atlas.
    std::ofstream(dir.path() / "Textures" / "Cow" / "notes.txt") << "not a picture";
    ASSERT_TRUE(Resources::Mount(dir.path()));
    // Paths are relative to the mounted folder and leave out the file extension.
    auto tex = Resources::Load<Texture>("Textures/Cow/cow_02");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 30);
    auto atlas = SpriteAtlas::Load("Textures/Cow");
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"cow_01", "cow_02"}));
    EXPECT_EQ(SpriteAtlas::Load("Textures/Cow"), atlas);  // cached while held
    auto s = atlas->Find("cow_01");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), Vec2(0.4f, 0.1f));
    // One pixel in from the region's corner, to stay clear of its border.
    EXPECT_EQ(atlas->texture()->GetPixel(int(s->rect.x) + 1, int(s->rect.y) + 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Sprite::Load("Textures/Cow/cow_02")->texture->GetPixel(0, 0), (Color{0, 1, 0, 1}));
}

}  // namespace engine::test
