/*
 * Draws sprites through the whole pipeline and checks the pixels that reach the surface, along
 * with the draw call count and the visibility flag. Each test creates a world, a camera and
 * sprites, steps the world so that a frame is drawn, and only then reads. A change to a sprite or
 * camera needs another step before it can be seen. The camera looks at the world origin, which
 * lands at pixel (160, 90), and under the orthographic camera 0.01 units are one pixel.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderFixture.hpp"

namespace engine::test {

TEST(SpriteDrawing, RotatedTintedSpriteBlendsOverBackground) {
    HeadlessWorld w;
    MakeCamera(w, Color{0, 0, 1, 1});
    // 100 x 20 px = 1 x 0.2 units; turned a quarter it stands upright at the centre.
    auto& s = MakeSprite(w, SolidTexture(100, 20), {0, 0, 0}, Color{1, 0, 0, 0.5f});
    s.transform().SetRotation(90);
    w.Step();
    // Half-transparent red over opaque blue: red 1 * 0.5 = 0.5 and blue 1 * (1 - 0.5) = 0.5.
    ExpectPixel(160, 90, {0.5f, 0, 0.5f});
    ExpectPixel(160, 130, {0.5f, 0, 0.5f});  // 40 px up: inside the upright bar
    ExpectPixel(190, 90, {0, 0, 1});         // 30 px right: the bar is only 20 px wide now
    ExpectPixel(160, 150, {0, 0, 1});        // above its top
}

TEST(SpriteDrawing, NegativeScaleAndFlipMirrorTheSprite) {
    HeadlessWorld w;
    MakeCamera(w);
    auto tex = std::make_shared<Texture>(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            tex->SetPixel(x, y, x < 50 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    auto& s = MakeSprite(w, tex, {0, 0, 0});
    // A negative scale and a flip each mirror the picture, so either one alone brings green to the
    // left, and both together cancel out and leave red there.
    struct Case {
        float scaleX;
        bool flipX;
        Color left;
    } cases[] = {{1, false, {1, 0, 0}}, {-1, false, {0, 1, 0}}, {1, true, {0, 1, 0}}, {-1, true, {1, 0, 0}}};
    for (auto& c : cases) {
        // The same sprite serves all cases, so each case sets both the scale and the flip.
        s.transform().SetLocalScale({c.scaleX, 1, 1});
        s.flipX = c.flipX;
        w.Step();
        SCOPED_TRACE(testing::Message() << "scale " << c.scaleX << " flip " << c.flipX);
        // The sprite covers x = 110 to 210 with its colour edge at 160, so 130 lies well inside
        // the left half.
        ExpectPixel(130, 90, c.left);
    }
}

TEST(SpriteDrawing, PerspectiveCameraDrawsNearerSpriteLarger) {
    HeadlessWorld w;
    Camera& cam = MakeCamera(w);
    cam.orthographic = false;
    cam.fieldOfView = 60;
    // Both 1 unit wide; the near one is 5 units in front of the camera, the far one 10.
    MakeSprite(w, SolidTexture(100, 100), {-1.5f, 0, 0}, Color{1, 0, 0, 1});
    // At 31.2 px per unit its centre is 0.75 * 31.2 = 23 px right of the middle, while the far
    // sprite's is 23 px left. They don't overlap, so neither hides part of the other in the counts
    // below.
    MakeSprite(w, SolidTexture(100, 100), {0.75f, 0, -5}, Color{0, 1, 0, 1});
    w.Step();
    auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot);
    int red = 0, green = 0;
    // Walks one row through the middle of both sprites. Each comparison adds 0 or 1, so the sums
    // are the drawn widths in pixels; the black background adds to neither.
    for (int x = 0; x < shot->width(); ++x) {
        Color c = shot->GetPixel(x, 90);
        red += c.r > 0.5f && c.g < 0.5f;
        green += c.g > 0.5f && c.r < 0.5f;
    }
    // 90 px / (d tan 30deg) per unit: 15.6 px at 10 units, 31.2 px at 5.
    EXPECT_NEAR(red, 15.6, 1.5);
    EXPECT_NEAR(green, 31.2, 1.5);
    // The far sprite sits 1.5 units left of the centre: 23 px at its depth.
    EXPECT_GT(Screenshot::ReadPixel(160 - 23, 90).r, 0.5f);
}

// Layer is compared first, then order, then depth. In the fourth case the far sprite wins by its
// layer although its order is -5 against 5.
TEST(SpriteDrawing, SortingLayerAndOrderBeatDepth) {
    struct Case {
        const char* name;
        std::string farLayer, nearLayer;
        int farOrder, nearOrder;
        bool farOnTop;
    } cases[] = {
        {"same order: nearer on top", "Default", "Default", 0, 0, false},
        {"higher order wins though farther", "Default", "Default", 1, 0, true},
        {"lower order loses though nearer", "Default", "Default", 0, -1, true},
        {"later layer wins though farther", "Foreground", "Default", -5, 5, true},
        {"earlier layer loses", "Background", "Default", 5, 0, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w;
        MakeCamera(w);
        // Both sprites cover the centre at the same size, as an orthographic camera doesn't shrink
        // with distance, so the centre pixel shows which was drawn last.
        auto& farS = MakeSprite(w, SolidTexture(50, 50), {0, 0, 5}, Color{1, 0, 0, 1});
        auto& nearS = MakeSprite(w, SolidTexture(50, 50), {0, 0, 0}, Color{0, 1, 0, 1});
        farS.sortingLayerName = c.farLayer;
        farS.sortingOrder = c.farOrder;
        nearS.sortingLayerName = c.nearLayer;
        nearS.sortingOrder = c.nearOrder;
        w.Step();
        ExpectPixel(160, 90, c.farOnTop ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    }
}

// Ten sprites with two different pictures can share a call because both pictures lie on one atlas
// texture.
TEST(SpriteDrawing, TurnedSpritesOfOneAtlasShareOneDrawCall) {
    HeadlessWorld w;
    MakeCamera(w);
    std::map<std::string, std::shared_ptr<Texture>> pics = {{"a", SolidTexture(10, 10, {1, 0, 0, 1})},
                                                            {"b", SolidTexture(10, 10, {0, 1, 0, 1})}};
    auto atlas = SpriteAtlas::Pack(pics);
    for (int i = 0; i < 10; ++i) {
        GameObject& g = w.Create();
        // The centres are 20 px apart, while a 10 px square turned by 45 degrees is about 14 px
        // wide, so no sprite covers a neighbour's centre.
        g.transform().SetPosition(Vec3(-1.f + 0.2f * i, 0, 0));
        g.transform().SetRotation(45);  // upright quads may be drawn as copies on the headless surface
        g.AddComponent<SpriteRenderer>().SetSprite(atlas->GetSprite(i % 2 ? "a" : "b"));
    }
    w.Step();
    EXPECT_EQ(RenderModule::Get()->drawCalls(), 1);
    ExpectPixel(160 - 100 + 20, 90, {1, 0, 0, 1});  // the second sprite, "a"
    ExpectPixel(160 - 100, 90, {0, 1, 0, 1});       // the first, "b"
}

TEST(SpriteDrawing, LaterFramesOfAStillSceneMatchTheFirstPixelForPixel) {
    HeadlessWorld w;
    MakeCamera(w, Color{0.2f, 0.3f, 0.4f, 1});
    // Colour changes with each column and row, and every pixel where x + y is a multiple of 5 is
    // fully transparent, so sampling even one texel off changes the result.
    auto ring = std::make_shared<Texture>(21, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x)
            ring->SetPixel(x, y, Color{x / 20.f, y / 12.f, 0.5f, (x + y) % 5 ? 1.f : 0.f});
    std::map<std::string, std::shared_ptr<Texture>> pics = {{"ring", ring},
                                                            {"soft", SolidTexture(9, 9, {1, 1, 0, 0.5f})}};
    auto atlas = SpriteAtlas::Pack(pics);
    // Uneven positions, angles and scales put the edges between pixels, where rounding would
    // differ first. The surface reaches 1.6 units sideways and 0.9 up and down, so the last four
    // sprites are cut by its borders.
    struct Case {
        Vec2 at;
        float angle, scale;
        const char* pic;
    } cases[] = {{{-1.2f, 0.3f}, 33, 1, "ring"},
                 {{0.4f, -0.2f}, 117.5f, 2.3f, "ring"},
                 {{1.57f, 0.86f}, 71, 1.7f, "ring"},
                 {{0.01f, 0.5f}, 0, 0.97f, "ring"},
                 {{-0.6f, -0.5f}, 20, 1.5f, "soft"},
                 {{0.9f, 0.1f}, 0, 1.33f, "ring"},
                 // across the left, top, right and bottom borders
                 {{-1.62f, 0.2f}, 40, 2, "ring"},
                 {{0.3f, 0.89f}, 200, 2, "ring"},
                 {{1.58f, -0.3f}, 15, 2, "ring"},
                 {{-0.4f, -0.9f}, 300, 2, "ring"}};
    for (const Case& c : cases) {
        GameObject& g = w.Create();
        g.transform().SetPosition(Vec3(c.at, 0));
        g.transform().SetRotation(c.angle);
        g.transform().SetLocalScale({c.scale, c.scale, 1});
        g.AddComponent<SpriteRenderer>().SetSprite(atlas->GetSprite(c.pic));
    }
    w.Step();
    auto first = Screenshot::Capture();
    for (int i = 0; i < 3; ++i)
        w.Step();
    auto later = Screenshot::Capture();
    ASSERT_TRUE(first && later);
    std::size_t bytes = static_cast<std::size_t>(first->width()) * first->height() * 4;
    int differ = 0;
    // Compares raw bytes, four per pixel, with no tolerance: a difference of 1/255 in one channel
    // fails.
    for (std::size_t i = 0; i < bytes; ++i)
        differ += first->data()[i] != later->data()[i];
    EXPECT_EQ(differ, 0);
}

TEST(SpriteDrawing, CameraCullingMaskHidesOtherLayers) {
    HeadlessWorld w;
    Camera& cam = MakeCamera(w, Color{0, 0, 1, 1});
    auto& s = MakeSprite(w, SolidTexture(50, 50), {0, 0, 0}, Color{1, 0, 0, 1});
    s.gameObject().SetLayer(8);
    // Bit n of the mask stands for layer n. This mask shows everything except layer 8, the one set
    // further down shows layer 8 alone.
    cam.cullingMask = ~(1u << 8);
    w.Step();
    ExpectPixel(160, 90, {0, 0, 1});
    // Visibility is checked after the step, since the new mask takes effect when the frame is
    // drawn.
    EXPECT_FALSE(s.isVisible());
    cam.cullingMask = 1u << 8;
    w.Step();
    ExpectPixel(160, 90, {1, 0, 0});
    EXPECT_TRUE(s.isVisible());
}

}  // namespace engine::test
