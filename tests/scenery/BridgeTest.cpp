/*
 * Checks the two moving bridges: the lift of field 3, which carries the tractor up, and the bridge
 * of field 4, which collapses under it. The scene tests load a whole field, and those with a
 * tractor place it with MoveCar, then start the bridge by a held finger or by an event raised by
 * hand. They read the outcome from parents, car state, trigger ends and body velocity. The last
 * test needs no world, as it calls SkyBridge's static calculations on tables of values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../field/FieldTestKit.hpp"
#include "SceneryTestKit.hpp"
#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "content/scenery/WaterScenery.hpp"
#include "engine/Physics.hpp"
#include "engine/io/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "field/CarController.hpp"
#include "field/Collider2DEvent.hpp"
#include "scenery/SkyBridge.hpp"
#include "scenery/UpBridge.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// Puts the settled tractor (its root and, with it, its wheels) at a world x on the ground.
void MoveCar(engine::TestWorld& w, CarController& car, float x, float y = 1.2f) {
    // The z is forced to 0, and the wait lets the tractor drop from y and come to rest before a
    // test goes on.
    car.transform().SetPosition(Vec3(x, y, 0));
    w.StepSeconds(0.6f);
}

// Steps frames until one physics step has run.
void PhysicsStep(engine::TestWorld& w) {
    // A frame need not contain a physics step, so frames are counted by what the fixed step
    // counter shows, not one for one.
    const auto steps = engine::Time::fixedStepCount();
    while (engine::Time::fixedStepCount() == steps)
        w.Step();
}

// Holds the right half of the screen until the condition holds.
template <class F>
bool DriveRightUntil(engine::TestWorld& w, float seconds, F done) {
    fieldtest::Press(w, 0, fieldtest::ScreenRight());
    // The result is kept until the finger is lifted, so a wait that times out does not leave the
    // touch down for later steps.
    const bool ok = fieldtest::StepUntil(w, seconds, done);
    fieldtest::Release(w, 0, fieldtest::ScreenRight());
    return ok;
}

}  // namespace

// Follows one ride through its stages: pickup, the tractor parented to the platform without
// control, release at the top, then driving off.
TEST(UpBridge, TheTractorRidesUpFromTheLeftEndAndOnlyTheTopEndAnswersAfter) {
    engine::TestWorld world(fieldtest::WithContent());
    // The closing check expects a warning to be absent, which would mean nothing with the log off.
    scenerytest::KeepLogOn();
    auto& car = fieldtest::LoadField(world, "car03", "犁工具1");
    auto* bridge = engine::GameObject::FindObjectOfType<UpBridge>();
    ASSERT_NE(bridge, nullptr);
    // Past the flag, on the lift's platform at the bottom.
    MoveCar(world, car, scenery_content::kField3LiftFrom + 1.8f);
    ASSERT_TRUE(DriveRightUntil(world, 6, [&] { return bridge->Riding(); }))
        << "the lift never took the tractor";
    // The lift holds the tractor itself, not whichever of its six colliders arrived first.
    EXPECT_EQ(car.transform().parent(), &bridge->PT->transform());
    for (auto& wheel : car.Wheels)
        EXPECT_EQ(wheel->transform().parent(), &car.transform());
    EXPECT_EQ(car.carstate, CarState::LoseControl);
    // Wheel rotation is locked for the ride and has to be freed again at the top, or the tractor
    // could not roll away.
    for (auto& wheel : car.Wheels)
        EXPECT_TRUE(wheel->fixedRotation());
    EXPECT_FALSE(bridge->Left->activeSelf());
    world.StepSeconds(0.6f);
    EXPECT_TRUE(App::Audio()->IsPlaying("bridge_change"));
    ASSERT_TRUE(fieldtest::StepUntil(world, 6, [&] { return !bridge->Riding(); }));
    EXPECT_EQ(car.transform().parent(), nullptr);
    EXPECT_EQ(car.carstate, CarState::Normal);
    for (auto& wheel : car.Wheels)
        EXPECT_FALSE(wheel->fixedRotation());
    // The end of riding alone would not show that the tractor rose; its height above the cliff
    // does.
    EXPECT_GT(car.transform().position().y, scenery_content::kField3CliffTop);
    EXPECT_FALSE(bridge->Left->activeSelf()) << "the bottom end stays shut after the ride up";
    EXPECT_TRUE(bridge->Right->activeSelf());
    world.StepSeconds(0.5f);
    EXPECT_FALSE(bridge->Riding()) << "let go clear of the top end, the tractor is not taken back at once";
    // Driving on, the tractor leaves the lift for the plateau.
    DriveRightUntil(world, 2, [] { return false; });
    // The condition given to the drive never holds, so the finger stayed down for the full 2 s and
    // the false result is expected.
    EXPECT_FALSE(bridge->Riding());
    EXPECT_GT(car.transform().position().x, scenery_content::kField3CliffX + 1);
    EXPECT_FALSE(world.SawWarning("There is no this audio clip"));
}

TEST(UpBridge, OnlyTheVehicleLayerStartsARide) {
    engine::TestWorld world(fieldtest::WithContent());
    fieldtest::LoadField(world, "car03", "犁工具1");
    auto* bridge = engine::GameObject::FindObjectOfType<UpBridge>();
    auto& crate = world.Create("Crate");
    // Starts 2 units above the left end, so that gravity takes the crate through the trigger.
    crate.transform().SetPosition(bridge->Left->transform().position() + Vec3(0, 2, 0));
    crate.AddComponent<engine::Rigidbody2D>();
    crate.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
    world.StepSeconds(1.5f);
    // Shows that the crate really passed the trigger; otherwise the absence of a ride below would
    // prove nothing.
    EXPECT_LT(crate.transform().position().y, 1) << "the crate fell through the end trigger";
    EXPECT_FALSE(bridge->Riding());
    EXPECT_TRUE(bridge->Left->activeSelf());
}

TEST(SkyBridge, CollapsesOnceUnderTheSixColliderTractorAndHoldsItsFallForTwoSeconds) {
    engine::TestWorld world(fieldtest::WithContent());
    scenerytest::KeepLogOn();
    // Stored before the field loads, so the value is already in place when the scene is set up.
    engine::Settings::SetString("scene4LandState", "Waste");
    auto& car = fieldtest::LoadField(world, "car04", "犁工具1");
    auto* bridge = engine::GameObject::FindObjectOfType<SkyBridge>();
    ASSERT_NE(bridge, nullptr);
    int colliders = 0;
    // Inactive and disabled colliders are left out. The number matters because each of the six may
    // enter the bridge's trigger, yet there must be one collapse.
    for (auto* c : car.gameObject().GetComponentsInChildren<engine::Collider2D>())
        colliders += c->isActiveAndEnabled();
    EXPECT_EQ(colliders, 6) << "hull, two wheels, two wheel triggers and the plough";
    MoveCar(world, car, scenery_content::kField4DitchFrom - 3);
    fieldtest::Press(world, 0, fieldtest::ScreenRight());
    ASSERT_TRUE(fieldtest::StepUntil(world, 5, [&] { return bridge->Collapsed(); }));
    fieldtest::Release(world, 0, fieldtest::ScreenRight());
    // A dynamic plank falls, and as a trigger it no longer carries the tractor.
    for (auto& plank : bridge->Rgs) {
        EXPECT_EQ(plank->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_TRUE(plank->GetComponent<engine::BoxCollider2D>()->isTrigger());
    }
    // For two seconds of physics steps a fall is held to 8 units/s, while the
    // tractor's other colliders reach the trigger one after another.
    auto& body = *car.CarBody;
    const double collapsedAt = engine::Time::fixedTime();
    int held = 0;
    // Stops 0.1 s short of the 2 s, so no pass lands on the moment the hold ends.
    while (engine::Time::fixedTime() - collapsedAt < 1.9) {
        // The fast fall is set anew before every step, so each pass tests the cap by itself; the
        // bound of -8.5 leaves half a unit beyond the limit of 8.
        body.SetVelocity({0, -30});
        PhysicsStep(world);
        EXPECT_GE(body.velocity().y, -8.5f);
        ++held;
    }
    // At a 0.02 s step, 1.9 s gives about 95 passes; the floor of 90 shows that the hold was
    // sampled throughout.
    EXPECT_GE(held, 90);
    fieldtest::StepUntil(world, 0.3f, [&] { return !bridge->Steadying(); });
    EXPECT_FALSE(bridge->Steadying()) << "the steadying ends 2 s after the one collapse";
    // A later collider restarting the timer would push the end past this tolerance.
    EXPECT_NEAR(engine::Time::fixedTime() - collapsedAt, 2, 0.05);
    // High above the ditch, a fall now goes free.
    car.transform().SetPosition(Vec3(car.transform().position().x, 12, 0));
    // The move gets a physics step of its own, so the fall measured next begins at the new height.
    PhysicsStep(world);
    body.SetVelocity({0, -30});
    PhysicsStep(world);
    EXPECT_LT(body.velocity().y, -15) << "after the 2 s the fall goes free";
}

TEST(UpBridge, AWheelArrivingFirstStillPutsTheWholeTractorOnTheLift) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car03", "犁工具1");
    auto* bridge = engine::GameObject::FindObjectOfType<UpBridge>();
    MoveCar(world, car, scenery_content::kField3LiftFrom + 2.5f);
    auto& wheel = car.Wheels[1]->gameObject();
    auto* circle = wheel.GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    // Raising the left end's enter event by hand with a wheel's collider fixes an arrival order
    // that driving would leave to the physics.
    Collider2DEvent::Get(*bridge->Left).Event_TriggerEnter2D(*bridge->Left, *circle);
    world.Step();
    ASSERT_TRUE(bridge->Riding());
    EXPECT_EQ(car.transform().parent(), &bridge->PT->transform());
    EXPECT_EQ(wheel.transform().parent(), &car.transform()) << "the wheel stays on its tractor";
    ASSERT_TRUE(fieldtest::StepUntil(world, 6, [&] { return !bridge->Riding(); }));
    EXPECT_GT(wheel.transform().position().y, scenery_content::kField3CliffTop)
        << "the wheel went up with it";
}

TEST(SkyBridge, SteadyingPushesBackATiltHoldsTheFallAndSlowsAFastRun) {
    struct Tilt {
        float deg, torque;
    };
    // Up to and including 12 degrees either way there is no torque. Beyond that it is -8 times the
    // whole angle, not just the excess: 12.5 gives -100 and -30 gives 240.
    for (Tilt t :
         {Tilt{0, 0}, Tilt{12, 0}, Tilt{-12, 0}, Tilt{12.5f, -100}, Tilt{-30, 240}, Tilt{170, -1360}})
        EXPECT_FLOAT_EQ(SkyBridge::TiltTorque(t.deg), t.torque) << t.deg;
    struct Run {
        Vec2 v;
        float limit;
        Vec2 out;
    };
    // Falls are cut to the limit and upward speed is left alone. Rightward speed from 6 up loses
    // 0.1 in the 0.02 s step, so 6 becomes 5.9 while 5.99 stays; leftward speed is untouched. {9,
    // -20} shows both rules acting at once.
    const Run runs[] = {
        {{0, -9}, 8, {0, -8}},  {{0, -8}, 8, {0, -8}},       {{0, -7.5f}, 7, {0, -7}},  {{0, 5}, 8, {0, 5}},
        {{6, 0}, 8, {5.9f, 0}}, {{5.99f, 0}, 8, {5.99f, 0}}, {{9, -20}, 8, {8.9f, -8}}, {{-9, 0}, 8, {-9, 0}},
    };
    for (const auto& r : runs) {
        const Vec2 out = SkyBridge::SteadiedVelocity(r.v, r.limit, 0.02f);
        EXPECT_NEAR(out.x, r.out.x, 1e-5f) << r.v.x << " " << r.v.y;
        EXPECT_NEAR(out.y, r.out.y, 1e-5f) << r.v.x << " " << r.v.y;
    }
    EXPECT_FLOAT_EQ(SkyBridge::FallLimit(false), 8);
    EXPECT_FLOAT_EQ(SkyBridge::FallLimit(true), 7);
}
