/*
 * Runs the scenery components in small test worlds and checks what they leave on transforms,
 * sprites, colliders, audio and particles. Each test builds its own world, adds the component and
 * then steps time, so no test leans on another's objects. The cloud tests look at the moment a
 * cloud passes the right edge and at how far it may have drifted since. The other tests check a
 * one-time effect, such as a material removed on waking or a sound played on the first hit.
 */
#include <gtest/gtest.h>

#include "../field/FieldTestKit.hpp"
#include "SceneryTestKit.hpp"
#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenery/Cloud.hpp"
#include "scenery/ParticleShow.hpp"
#include "scenery/PhysicsMaterialChange.hpp"
#include "scenery/WoodAudio.hpp"

namespace {

using engine::Vec3;

// Takes x relative to the parent. The fixed y of 2 and z of 3 are non-zero, so a wrap that reset
// them would show.
engine::GameObject& CloudAt(engine::TestWorld& w, engine::GameObject& parent, float x) {
    auto& c = w.Create("Cloud");
    c.transform().SetParent(&parent.transform(), false);
    c.transform().SetLocalPosition({x, 2, 3});
    c.AddComponent<engine::SpriteRenderer>();
    return c;
}

// A frame need not contain a physics step, so this steps frames until the fixed step count moves.
void OneStep(engine::TestWorld& w) {
    const auto steps = engine::Time::fixedStepCount();
    while (engine::Time::fixedStepCount() == steps)
        w.Step();
}

}  // namespace

TEST(Cloud, ACloudAtTheBorderStaysAndOneBeyondItComesBackAtTheLeft) {
    engine::TestWorld world;
    auto& strip = world.Create("Clouds");
    auto& at = CloudAt(world, strip, 10);
    auto& beyond = CloudAt(world, strip, 10.001f);
    auto& drift = strip.AddComponent<Cloud>();
    drift.LeftBorder = -10;
    drift.RightBorder = 10;
    drift.Clouds = {&at, &beyond};
    OneStep(world);
    const float dt = engine::Time::fixedDeltaTime();
    // Any speed from 0.3 to 0.9 units a second passes. With a step of 0.02 s, the cloud at 10
    // would have to end between 10.006 and 10.018, so standing exactly on the border must not wrap
    // it.
    EXPECT_GE(at.transform().localPosition().x, 10 + 0.3f * dt - 1e-5f);
    EXPECT_LE(at.transform().localPosition().x, 10 + 0.9f * dt + 1e-5f);
    EXPECT_GE(beyond.transform().localPosition().x, -10 + 0.3f * dt - 1e-5f) << "wrapped and moved on";
    EXPECT_LE(beyond.transform().localPosition().x, -10 + 0.9f * dt + 1e-5f);
    EXPECT_FLOAT_EQ(beyond.transform().localPosition().y, 2);
    EXPECT_FLOAT_EQ(beyond.transform().localPosition().z, 3);
}

TEST(SelectCloud, APassingCloudFadesOnceWhileDriftingAndComesBackWhenFaded) {
    engine::TestWorld world;
    auto& strip = world.Create("Clouds");
    auto& cloud = CloudAt(world, strip, 10.5f);
    auto& fade = cloud.AddComponent<engine::TweenAlpha>();
    fade.from = 1;
    fade.to = 0;
    fade.duration = 1;
    // Left off, so any fading seen below was started by the drift component.
    fade.SetEnabled(false);
    auto& drift = strip.AddComponent<SelectCloud>();
    drift.LeftBorder = -10;
    drift.RightBorder = 10;
    drift.Clouds = {&cloud};
    auto* sprite = cloud.GetComponent<engine::SpriteRenderer>();
    float lastX = cloud.transform().localPosition().x, lastAlpha = 1;
    double fadedAt = -1;
    for (int frame = 0; frame < 90 && fadedAt < 0; ++frame) {
        world.Step();
        const float x = cloud.transform().localPosition().x;
        // The cloud starts at 10.5 and otherwise moves right, so a negative x can only be the jump
        // back to the left border at -10. Without a jump fadedAt stays -1 and the assertion after
        // the loop fails.
        if (x < 0) {
            fadedAt = engine::Time::time();
            break;
        }
        EXPECT_GE(x, lastX) << "it keeps drifting right while it fades";
        EXPECT_LE(sprite->color().a, lastAlpha + 1e-6f) << "the fade is never started over";
        lastX = x;
        // The break above skips this in the frame of the jump, so lastAlpha ends as the alpha of
        // the frame just before the cloud came back.
        lastAlpha = sprite->color().a;
    }
    ASSERT_GT(fadedAt, 0) << "back at the left border within the fade's second";
    EXPECT_LE(lastAlpha, 0.1f) << "only once faded out";
    EXPECT_FALSE(fade.isForward()) << "and fading back in";
    world.StepSeconds(1.2f);
    EXPECT_NEAR(sprite->color().a, 1, 1e-4f);
}

TEST(CloudMove, ReEntersAtTheLeftEdgeAtDepthZeroWithANewSpeed) {
    engine::TestWorld world;
    auto& sky = world.Create("Sky");
    auto& c = world.Create("Cloud");
    c.transform().SetParent(&sky.transform(), false);
    auto& move = c.AddComponent<CloudMove>();
    move._MoveWidth = 100;
    move._MinSpeed = 20;
    move._MaxSpeed = 30;
    // Half of the width 100 puts the right edge at 50, which the cloud passes almost at once. In
    // 0.1 s at 20 to 30 units a second it then gets 2 to 3 units in from -50, to about -47, hence
    // the bound of -45.
    c.transform().SetLocalPosition({49.9999f, 7, 5});
    world.StepSeconds(0.1f);
    EXPECT_LT(c.transform().localPosition().x, -45);
    EXPECT_FLOAT_EQ(c.transform().localPosition().y, 7);
    EXPECT_FLOAT_EQ(c.transform().localPosition().z, 0);
    EXPECT_GE(move.DriftSpeed(), 20);
    EXPECT_LE(move.DriftSpeed(), 30);
}

TEST(CloudSmartMove, TheBandWidensToTheScreenAndAHiddenCloudComesBackAtTheLeftEdge) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& camera = scenerytest::MainCameraAt({100, 2, -10});
    ASSERT_NEAR(camera.aspect(), 16.f / 9.f, 1e-3f);
    engine::Random::Seed(7);
    // Many clouds: some are hidden when they wrap, the others come in at once.
    std::vector<CloudSmartMove*> clouds;
    for (int i = 0; i < 20; ++i) {
        auto& c = world.Create("Cloud");
        c.AddComponent<engine::SpriteRenderer>();
        clouds.push_back(&c.AddComponent<CloudSmartMove>());
        // The band is about 106.7 wide and centred on the camera at x 100, so its right edge is
        // near 153.3. Starting at 160 makes every cloud wrap on the first physics step.
        c.transform().SetPosition({100 + 60, 5, 6});
    }
    const float w = clouds[0]->_MoveWidth;
    // 80 / 1.3333334 is 60, and 60 * 16 / 9 is 106.67. The width is read before any step, so it
    // must already be widened by then.
    EXPECT_NEAR(w, 80 / 1.3333334f * 16 / 9, 0.01f);
    EXPECT_NEAR(w, 106.7f, 0.05f);
    OneStep(world);
    int hidden = 0;
    for (auto* c : clouds) {
        const Vec3 p = c->transform().position();
        EXPECT_NEAR(p.x, 100 - w / 2, 1e-3f);
        EXPECT_NEAR(p.y, 2 + c->YOffset(), 1e-3f);
        EXPECT_FLOAT_EQ(p.z, 6);
        EXPECT_GE(c->YOffset(), -6);
        EXPECT_LE(c->YOffset(), 11);
        const float s = c->transform().localScale().x;
        EXPECT_GE(s, 0.8f);
        EXPECT_LE(s, 1.2f);
        if (c->IsHidden()) {
            ++hidden;
            EXPECT_FALSE(c->GetComponent<engine::SpriteRenderer>()->enabled());
        }
    }
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, 20);
    // Hidden ones wait 3 s, drifting nowhere, and come back at the band's left edge.
    world.StepSeconds(2.9f);
    for (auto* c : clouds) {
        if (c->IsHidden()) {
            EXPECT_NEAR(c->transform().position().x, 100 - w / 2, 1e-3f);
        }
    }
    world.StepSeconds(0.2f);
    for (auto* c : clouds) {
        // The clouds that were never hidden have drifted for about 3.1 s by now, so 1.7 units
        // leaves room for roughly 0.55 units a second.
        EXPECT_NEAR(c->transform().position().x, 100 - w / 2, 1.7f);
        EXPECT_FALSE(c->IsHidden());
        EXPECT_TRUE(c->GetComponent<engine::SpriteRenderer>()->enabled());
    }
}

// States 1 and 4 take the material off and switch the collider on, 2 and 3 only switch it on, and
// 0 leaves both alone, which is why 0 is tried with the collider off and on.
TEST(PhysicsMaterialChange, TheLandStateDecidesTheTerrainMaterial) {
    struct Case {
        int state;
        bool enabledBefore;
        bool keepsMaterial;
        bool enabledAfter;
    };
    const Case cases[] = {
        {1, false, false, true}, {4, false, false, true}, {2, false, true, true},
        {3, false, true, true},  {0, false, true, false}, {0, true, true, true},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.state);
        engine::TestWorld world(fieldtest::WithContent());
        App::Data()->landState = static_cast<LandState>(c.state);
        // Built the way a scene builder builds it: the terrain is set up before the component wakes.
        engine::SceneManager::RegisterScene("TerrainTest", [c](engine::Scene& s) {
            auto& g = engine::GameObject::Create("Ground", &s);
            auto& edge = engine::BuildGroundFromPath(g, {{-5, 0}, {5, 0}});
            edge.SetSharedMaterial(engine::PhysicsMaterial2D{0.9f, 0.f});
            edge.SetEnabled(c.enabledBefore);
            g.AddComponent<PhysicsMaterialChange>();
        });
        engine::SceneManager::LoadScene("TerrainTest");
        world.Step();
        auto* edge = engine::GameObject::Find("Ground")->GetComponent<engine::EdgeCollider2D>();
        EXPECT_EQ(edge->sharedMaterial().has_value(), c.keepsMaterial);
        EXPECT_EQ(edge->enabled(), c.enabledAfter);
    }
}

TEST(WoodAudio, AWoodenPropHitTwiceCracksOnce) {
    engine::TestWorld world(fieldtest::WithContent());
    scenerytest::KeepLogOn();
    auto& ground = world.Create("Ground");
    engine::BuildGroundFromPath(ground, {{-5, 0}, {5, 0}});
    auto& crate = world.Create("Crate");
    crate.transform().SetPosition({0, 1, 0});
    auto& body = crate.AddComponent<engine::Rigidbody2D>();
    crate.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.6f});
    auto& wood = crate.AddComponent<WoodAudio>();
    ASSERT_TRUE(fieldtest::StepUntil(world, 2, [&] { return wood.IsPlayed(); }));
    EXPECT_TRUE(App::Audio()->IsPlaying("wood_crash"));
    auto* source =
        engine::GameObject::Find("Audio Root/Audio:wood_crash")->GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(source->pitch(), 1.35f);
    // Lets the first crack play out. Otherwise IsPlaying could not tell a second crack from the
    // rest of the first.
    world.StepSeconds(3);
    ASSERT_FALSE(App::Audio()->IsPlaying("wood_crash"));
    // Thrown up and landing again: silent.
    body.SetVelocity({0, 8});
    world.StepSeconds(3);
    EXPECT_FALSE(App::Audio()->IsPlaying("wood_crash"));
    // A clip that could not be found would be silent too, so silence counts only together with
    // this check.
    EXPECT_FALSE(world.SawWarning("There is no this audio clip"));
}

TEST(ParticleShow, GivesItsParticlesTheirDrawingOrder) {
    engine::TestWorld world;
    auto& g = world.Create("Foam");
    auto& ps = g.AddComponent<engine::ParticleSystem>();
    // Order is set after AddComponent returns, so the hand-over has to happen during the step that
    // follows.
    g.AddComponent<ParticleShow>().Order = 21;
    world.Step();
    EXPECT_EQ(ps.sortingOrder, 21);
}
