/*
 * Checks the white overlay by its own alpha value and by pixels read back from a small headless
 * picture. The camera clears to black, so the brightness on screen follows the alpha directly.
 * Steps advance game time, so the expected values come from the seconds stepped.
 */
#include "app/FadeScene.hpp"

#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/render/Screenshot.hpp"
#include "support/TestWorld.hpp"

using engine::TestWorld;

namespace {

struct DrawnWorld {
    TestWorld world;
    DrawnWorld() {
        engine::RenderModule::Get()->Reset(engine::RendererKind::Headless, 64, 36);
        auto& cam = world.Create("camera").AddComponent<engine::Camera>();
        cam.backgroundColor = engine::Color::Black();
    }
    // Reads the centre of the 64 by 36 picture; red is enough, since black to white is grey
    // throughout.
    float Brightness() { return engine::Screenshot::ReadPixel(32, 18).r; }
};

}  // namespace

TEST(FadeScene, FadesTheWholeScreenToWhiteInAThirdOfASecondAndBack) {
    DrawnWorld w;
    FadeScene::FadeToWhite();
    w.world.Step();
    EXPECT_LT(w.Brightness(), 0.15f);
    w.world.StepSeconds(0.15f);
    EXPECT_NEAR(FadeScene::Instance()->alpha(), 0.5f, 0.06f);
    EXPECT_NEAR(w.Brightness(), 0.5f, 0.08f);
    // Together 0.15 and 0.25 make 0.4 seconds, past the third of a second the fade takes, so alpha
    // must have stopped at exactly 1.
    w.world.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(FadeScene::Instance()->alpha(), 1.f);
    EXPECT_GT(w.Brightness(), 0.98f);
    EXPECT_GT(engine::Screenshot::ReadPixel(0, 0).r, 0.98f);  // corners too
    EXPECT_GT(engine::Screenshot::ReadPixel(63, 35).r, 0.98f);

    FadeScene::FadeFromWhite();
    w.world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(FadeScene::Instance()->alpha(), 0.f);
    EXPECT_LT(w.Brightness(), 0.02f);
}

TEST(FadeScene, OneOverlayKeptAcrossLoadsAndHoldWhiteStaysWhite) {
    DrawnWorld w;
    FadeScene* fade = FadeScene::Instance();
    EXPECT_EQ(fade->gameObject().name(), "Fade Scene");
    EXPECT_EQ(FadeScene::Instance(), fade);
    FadeScene::HoldWhite();
    engine::SceneManager::LoadScene("Test");
    w.world.StepSeconds(1.f);
    EXPECT_EQ(FadeScene::Instance(), fade);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.f);
    engine::Time::SetTimeScale(0);  // game time: a paused game holds the fade where it is
    FadeScene::FadeFromWhite();
    w.world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.f);
    engine::Time::SetTimeScale(1);
}
