#include <gtest/gtest.h>

#include "engine/render/RenderFixture.hpp"

namespace engine::test {

TEST(MeshRenderer, DrawsIndexedTrianglesWithVertexColoursAndFollowsRewrites) {
    HeadlessWorld w;
    MakeCamera(w);
    GameObject& g = w.Create("mesh");
    auto& mr = g.AddComponent<MeshRenderer>();
    Mesh& m = *mr.mesh;
    m.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.colors = {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    m.triangles = {0, 1, 2, 0, 2, 3, 0, 1, 99};  // the last triangle points past the vertices
    w.Step();
    Color bottom = Screenshot::ReadPixel(160, 90 - 45), top = Screenshot::ReadPixel(160, 90 + 45);
    EXPECT_GT(bottom.r, 0.85f);
    EXPECT_LT(bottom.b, 0.15f);
    EXPECT_GT(top.b, 0.85f);
    EXPECT_LT(top.r, 0.15f);
    for (auto& v : m.vertices)
        v.x += 1.f;  // rewritten between frames
    w.Step();
    ExpectPixel(160 - 30, 90, {0, 0, 0});
    EXPECT_GT(Screenshot::ReadPixel(160 + 100, 90).r + Screenshot::ReadPixel(160 + 100, 90).b, 0.9f);
}

// A 20 x 10 picture, its left half red and its right half green.
std::shared_ptr<Texture> HalfRedHalfGreen() {
    auto tex = std::make_shared<Texture>(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            tex->SetPixel(x, y, x < 10 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    return tex;
}

TEST(LineRenderer, TileRepeatsTheTextureAlongXAndStretchDoesNot) {
    auto tex = HalfRedHalfGreen();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        LineTextureMode mode;
        Color at85, at135, at185, at235;  // screen x; the line runs from 60 to 260
    } cases[] = {
        {LineTextureMode::Tile, red, green, red, green},
        {LineTextureMode::Stretch, red, red, green, green},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        HeadlessWorld w;
        MakeCamera(w);
        auto& line = w.Create("line").AddComponent<LineRenderer>();
        line.SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
        line.startWidth = line.endWidth = 0.2f;
        line.texture = tex;
        line.textureMode = c.mode;
        w.Step();
        ExpectPixel(85, 90, c.at85);
        ExpectPixel(135, 90, c.at135);
        ExpectPixel(185, 90, c.at185);
        ExpectPixel(235, 90, c.at235);
        ExpectPixel(160, 90 + 15, {0, 0, 0});  // 20 px wide
    }
}

TEST(TrailRenderer, PointsAgeOutAndZeroTimeHidesIt) {
    HeadlessWorld w;
    MakeCamera(w, Color::Black(), 0.9f);
    GameObject& g = w.Create("plane");
    auto& trail = g.AddComponent<TrailRenderer>();
    trail.time = 0.1f;
    trail.startWidth = trail.endWidth = 0.2f;
    trail.endColor = Color::White();
    trail.minVertexDistance = 0.05f;
    g.transform().SetPosition(Vec3(-1.5f, 0, 0));
    for (int i = 0; i < 20; ++i) {
        g.transform().SetPosition(Vec3(-1.5f + 0.1f * i, 0, 0));
        w.Step();
    }
    // 0.1 s is six frames: only the newest points remain.
    EXPECT_LE(trail.positionCount(), 7);
    EXPECT_GE(trail.positionCount(), 5);
    ExpectPixel(160 + 40 - 20, 90, {1, 1, 1});  // just behind the object (at x = 0.4)
    ExpectPixel(160 - 100, 90, {0, 0, 0});      // long gone
    w.Step(10);                                 // standing still: the trail shrinks to nothing
    EXPECT_LE(trail.positionCount(), 1);
    trail.time = 0;
    g.transform().SetPosition(Vec3(0, 0, 0));
    w.Step();
    ExpectPixel(160 + 20, 90, {0, 0, 0});
}

}  // namespace engine::test

namespace engine::test {

// A material repeats its texture mainTextureScale.x times over the whole line, whatever its length;
// a copy with another tiling changes only the line that holds it.
TEST(LineRenderer, MaterialTilesItsCountOverTheWholeLine) {
    auto tex = HalfRedHalfGreen();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    HeadlessWorld w;
    MakeCamera(w);
    auto mat = std::make_shared<Material>();
    mat->mainTexture = tex;
    mat->mainTextureScale = {2, 1};
    auto& line = w.Create("line").AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0, 0}, {1, 0, 0}});  // 200 px, from x 60 to 260
    line.startWidth = line.endWidth = 0.2f;
    line.material = mat;
    w.Step();
    ExpectPixel(85, 90, red);
    ExpectPixel(135, 90, green);
    ExpectPixel(185, 90, red);
    ExpectPixel(235, 90, green);
    auto once = std::make_shared<Material>(*mat);
    once->mainTextureScale.x = 1;
    line.material = once;
    w.Step();
    ExpectPixel(85, 90, red);
    ExpectPixel(135, 90, red);
    ExpectPixel(185, 90, green);
    EXPECT_EQ(mat->mainTextureScale.x, 2.f);
}

}  // namespace engine::test
