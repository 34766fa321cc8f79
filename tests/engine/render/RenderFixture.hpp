/*
 * Sets up the small scenes the render tests draw and reads single pixels back. The world has to
 * exist first, because its constructor resets the render module to the headless surface that the
 * camera and sprites are then drawn on. After a step has drawn the frame, ExpectPixel compares one
 * screen pixel with the wanted colour.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Render.hpp"
#include "support/TestWorld.hpp"

namespace engine::test {

// A test world drawing on a small headless surface.
class HeadlessWorld : public TestWorld {
public:
    HeadlessWorld(int w = 320, int h = 180) { RenderModule::Get()->Reset(RendererKind::Headless, w, h); }
};

inline std::shared_ptr<Texture> SolidTexture(int w, int h, Color c = Color::White()) {
    auto t = std::make_shared<Texture>(w, h);
    t->Fill(c);
    return t;
}

// An orthographic camera at (x, y, -10) tagged "MainCamera" with 100 px per unit on a 180 px surface.
inline Camera& MakeCamera(TestWorld& w, Color bg = Color::Black(), float size = 0.9f, Vec2 at = {}) {
    GameObject& g = w.Create("Main Camera");
    g.SetTag("MainCamera");
    g.transform().SetPosition(Vec3(at, -10));
    Camera& c = g.AddComponent<Camera>();
    // Half the visible height in units: 180 px / (2 * 0.9) = 100 px per unit.
    c.orthographicSize = size;
    c.backgroundColor = bg;
    return c;
}

inline SpriteRenderer& MakeSprite(TestWorld& w, std::shared_ptr<Texture> tex, Vec3 pos,
                                  Color tint = Color::White()) {
    GameObject& g = w.Create("Sprite");
    g.transform().SetPosition(pos);
    auto& r = g.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Create(std::move(tex)));
    r.SetColor(tint);
    return r;
}

// Compares in steps of 1/255, so 0.5 becomes 128 and blending may round by up to `tolerance`
// steps. Alpha is not compared.
inline void ExpectPixel(int x, int y, Color want, int tolerance = 2) {
    Color got = Screenshot::ReadPixel(x, y);
    auto b = [](float v) { return static_cast<int>(v * 255.f + 0.5f); };
    EXPECT_NEAR(b(got.r), b(want.r), tolerance) << "red at " << x << "," << y;
    EXPECT_NEAR(b(got.g), b(want.g), tolerance) << "green at " << x << "," << y;
    EXPECT_NEAR(b(got.b), b(want.b), tolerance) << "blue at " << x << "," << y;
}

}  // namespace engine::test
