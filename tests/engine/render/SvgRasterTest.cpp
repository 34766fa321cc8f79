#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/render/RenderFixture.hpp"

namespace engine::test {
namespace {

// 40 x 20: red up to x = 20.5, blue after it. At its own size the edge falls inside pixel 20, which
// comes out half red, half blue.
const std::string kEdgeSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
    "<rect x='0' y='0' width='20.5' height='20' fill='#ff0000'/>"
    "<rect x='20.5' y='0' width='19.5' height='20' fill='#0000ff'/></svg>";

// Draws the picture at `scale` times its size (100 px per unit on the 320 x 180 surface).
SpriteRenderer& DrawAt(TestWorld& w, const std::shared_ptr<Texture>& tex, float scale) {
    auto& r = MakeSprite(w, tex, {0, 0, 0});
    r.transform().SetLocalScale(Vec3(scale, scale, 1));
    return r;
}

}  // namespace

TEST(SvgRaster, PixelsFollowTheDrawnSizeWhileTheLogicalSizeStays) {
    struct Case {
        std::vector<float> drawnAt;  // scales drawn at, one frame each, in turn
        int pixelWidth, pixelHeight;
    };
    const Case cases[] = {
        {{1.f}, 40, 20},         // its own size
        {{2.f}, 80, 40},         // twice as large on screen
        {{1.5f}, 60, 30},        //
        {{1.1f}, 50, 25},        // rounded up to the next quarter
        {{0.5f}, 40, 20},        // drawn smaller: never below its own size
        {{3.f, 1.f}, 120, 60},   // drawn smaller again later: kept as large
        {{1.f, 2.5f}, 100, 50},  // drawn larger later: rasterised again
        {{10.f}, 160, 80},       // at most four times
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drawn at " + std::to_string(c.drawnAt.front()) + " first, " +
                     std::to_string(c.drawnAt.size()) + " frame(s)");
        HeadlessWorld w;
        MakeCamera(w);
        auto tex = Texture::Decode(kEdgeSvg, "edge.svg");
        ASSERT_TRUE(tex);
        ASSERT_TRUE(tex->scalable());
        SpriteRenderer* r = nullptr;
        for (float s : c.drawnAt) {
            if (r) Destroy(r->gameObject(), 0);
            r = &DrawAt(w, tex, s);
            w.Step();
        }
        EXPECT_EQ(tex->pixelWidth(), c.pixelWidth);
        EXPECT_EQ(tex->pixelHeight(), c.pixelHeight);
        // What sprites, UI and physics measure stays the picture's own size.
        EXPECT_EQ(tex->width(), 40);
        EXPECT_EQ(tex->height(), 20);
        auto sprite = Sprite::Create(tex);
        EXPECT_EQ(sprite->rect.w, 40.f);
        EXPECT_EQ(sprite->size(), Vec2(0.4f, 0.2f));
        const Rect b = r->Bounds();
        EXPECT_NEAR(b.w, 0.4f * c.drawnAt.back(), 1e-4f);
        EXPECT_NEAR(b.h, 0.2f * c.drawnAt.back(), 1e-4f);
    }
}

TEST(SvgRaster, NothingIsRasterisedBeforeThePictureIsNeeded) {
    HeadlessWorld w;
    MakeCamera(w);
    const auto before = Texture::RasterizationCount();
    auto tex = Texture::Decode(kEdgeSvg, "edge.svg");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 40);
    EXPECT_EQ(Texture::RasterizationCount(), before) << "the size is read from the <svg> element";
    // A picture read pixel by pixel is rasterised at its own size.
    EXPECT_EQ(tex->GetPixel(5, 10), (Color{1, 0, 0, 1}));
    EXPECT_EQ(tex->GetPixel(35, 10), (Color{0, 0, 1, 1}));
    EXPECT_EQ(tex->pixelWidth(), 40);
    EXPECT_EQ(Texture::RasterizationCount(), before + 1);
    // Drawn at its own size it is not rasterised again.
    DrawAt(w, tex, 1);
    w.Step();
    w.Step();
    EXPECT_EQ(Texture::RasterizationCount(), before + 1);
}

TEST(SvgRaster, PixelsWrittenByTheGameAreKeptWhenDrawnLarger) {
    HeadlessWorld w;
    MakeCamera(w);
    auto tex = Texture::Decode(kEdgeSvg, "edge.svg");
    ASSERT_TRUE(tex);
    tex->SetPixel(0, 0, Color{0, 1, 0, 1});
    tex->Apply();
    EXPECT_FALSE(tex->scalable());
    DrawAt(w, tex, 2);
    w.Step();
    EXPECT_EQ(tex->pixelWidth(), 40);
    EXPECT_EQ(tex->GetPixel(0, 0), (Color{0, 1, 0, 1}));
}

TEST(SvgRaster, AnUpscaledEdgeStaysSharp) {
    // The picture drawn four times as large: 160 x 80 on screen around the surface's centre. Scaled up
    // from its own size, the half-and-half pixel at the edge becomes a band four pixels wide; drawn
    // from a rasterisation at the drawn size, the edge falls on a pixel boundary (x = 82 of 160).
    HeadlessWorld w;
    MakeCamera(w, Color::Black());
    auto tex = Texture::Decode(kEdgeSvg, "edge.svg");
    ASSERT_TRUE(tex);
    DrawAt(w, tex, 4);
    w.Step();
    ASSERT_EQ(tex->pixelWidth(), 160);
    const int y = 90, left = 160 - 80;
    int red = 0, blue = 0, between = 0;
    for (int x = left; x < left + 160; ++x) {
        const Color c = Screenshot::ReadPixel(x, y);
        if (c.r > 0.98f && c.b < 0.02f)
            ++red;
        else if (c.b > 0.98f && c.r < 0.02f)
            ++blue;
        else
            ++between;
    }
    EXPECT_EQ(between, 0) << "no blurred band at the edge";
    EXPECT_EQ(red, 82);
    EXPECT_EQ(blue, 78);
}

TEST(SvgRaster, ASecondBuildDrawsFromTheCache) {
    // A scene of three sprites sharing one picture of the game, built and drawn twice: the picture is
    // rasterised once. Once nobody holds it, dropping unused assets lets it go, and the next build
    // rasterises it again.
    HeadlessWorld w;
    SceneManager::RegisterScene("svg-cache-test", [](Scene&) {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().orthographicSize = 0.9f;
        for (float x : {-1.f, 0.f, 1.f}) {
            GameObject& g = GameObject::Create("Sun");
            g.transform().SetPosition({x, 0, 0});
            g.AddComponent<SpriteRenderer>().SetSprite(Sprite::Load("Textures/Field/sun"));
        }
    });
    Resources::UnloadUnusedAssets();
    auto count = Texture::RasterizationCount();
    for (int build = 1; build <= 3; ++build) {
        SCOPED_TRACE("build " + std::to_string(build));
        if (build == 3) Resources::UnloadUnusedAssets();  // nothing of the scene is left by now
        ASSERT_TRUE(SceneManager::LoadScene("svg-cache-test"));
        w.Step();
        w.Step();
        const auto now = Texture::RasterizationCount();
        EXPECT_EQ(now - count, build == 2 ? 0u : 1u);
        count = now;
        SceneManager::LoadScene("Test");
        w.Step();
    }
}

TEST(SvgRaster, AFolderAtlasIsKeptInTheResourceCacheUntilUnused) {
    TestWorld w;
    auto a = SpriteAtlas::Load("Textures/screens/sparkle");
    ASSERT_TRUE(a);
    ASSERT_GT(a->size(), 0u);
    EXPECT_EQ(SpriteAtlas::Load("Textures/screens/sparkle"), a);
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(SpriteAtlas::Load("Textures/screens/sparkle"), a) << "held, so kept";
    const auto names = a->names();
    const auto cached = Resources::CachedCount();
    a.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), cached - 1) << "nobody holds it: dropped";
    auto b = SpriteAtlas::Load("Textures/screens/sparkle");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->names(), names) << "packed again from its folder";
    EXPECT_EQ(Resources::CachedCount(), cached);
}

}  // namespace engine::test
