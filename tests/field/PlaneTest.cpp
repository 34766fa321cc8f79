/*
 * Checks the plane from its wait on the runway through take-off, steering, danger and landing to
 * its standstill, and then the make-up of the three planes to choose from. LoadPlane brings the
 * field to the end of the introduction, and Fly then puts the plane into a state and a velocity
 * without a step. From there a test either calls one handler directly, to judge a single decision
 * on known values, or steps the world so that the plane's own updates run. Fingers are given in
 * screen pixels, mostly as an offset from the plane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FieldTestKit.hpp"
#include "app/MgrAudio.hpp"
#include "engine/Physics.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/io/Settings.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/UICamera.hpp"
#include "field/CamereaTest.hpp"
#include "field/DriverAnimation.hpp"
#include "field/ExPlane.hpp"

using engine::Vec2;
using fieldtest::StepUntil;

namespace {

// Field 2 (stored to be sprayed when nothing is stored) with the blue plane, after the introduction.
ExPlane& LoadPlane(engine::TestWorld& w) {
    App::Data()->PlaneName = "blueplane";
    engine::SceneManager::LoadScene("car02");
    w.Step();
    auto* plane = dynamic_cast<ExPlane*>(ExPlaneParent::_instance.get());
    EXPECT_NE(plane, nullptr);
    // Waiting for PlaneIdel matters: before it the introduction is still running, and a state set
    // by a test could be overwritten when that ends.
    EXPECT_TRUE(StepUntil(w, 6, [&] { return plane->planeState == PlaneState::PlaneIdel; }));
    return *plane;
}

// A plane made to fly at a velocity, in a state, without running a physics step.
void Fly(ExPlane& p, PlaneState state, Vec2 v) {
    // The waiting plane's body is kinematic and would ignore forces and gravity, so it has to be
    // released before a flight can be tested.
    p.body->SetKinematic(false);
    p.planeState = state;
    p.body->SetVelocity(v);
}

// The offset is in pixels with y pointing up, so {300, 200} lies ahead of the plane and above it.
Vec2 ScreenOfPlane(const ExPlane& p, Vec2 offset) {
    return fieldtest::ScreenOf(p.gameObject()) + offset;
}

}  // namespace

TEST(Plane, WaitsKinematicUntilTheFirstFinger) {
    engine::TestWorld world(fieldtest::WithContent());
    App::Data()->PlaneName = "blueplane";
    engine::SceneManager::LoadScene("car02");
    world.Step();
    auto* plane = dynamic_cast<ExPlane*>(ExPlaneParent::_instance.get());
    ASSERT_NE(plane, nullptr);
    // During the introduction a finger only recolours the spray.
    fieldtest::Press(world, 0, fieldtest::ScreenRight());
    EXPECT_EQ(plane->planeState, PlaneState::WatchPaste);
    EXPECT_EQ(plane->PSt->startColor, plane->PtColor);
    fieldtest::Release(world, 0, fieldtest::ScreenRight());
    EXPECT_EQ(plane->PSt->startColor, engine::Color::White());
    ASSERT_TRUE(StepUntil(world, 6, [&] { return plane->planeState == PlaneState::PlaneIdel; }));
    const auto at = plane->transform().position();
    world.StepSeconds(1);
    EXPECT_TRUE(plane->body->isKinematic());
    // A body that isn't kinematic would sink under gravity during this second, which the tight
    // tolerance would show.
    EXPECT_NEAR((plane->transform().position() - at).Length(), 0, 1e-5f);
    // The same touch that only changed the colour during the introduction now starts the take-off,
    // because the state has become PlaneIdel.
    fieldtest::Press(world, 0, fieldtest::ScreenRight());
    EXPECT_EQ(plane->planeState, PlaneState::Uping);
    EXPECT_FALSE(plane->body->isKinematic());
}

// Speeds are picked on both sides of the limits. Between 6.9 and 7.5 the body becomes free to
// rotate, and between 7.5 and 8.5 a held finger gets the spray started. Letting go brings the
// spray on at 7.5 already, but danger holds the plane in Uping in either case.
TEST(Plane, TakeOffThresholds) {
    struct Case {
        float vx;
        bool finger;
        bool danger;
        PlaneState after;
        bool tookOff;
        bool mayRotate;
    };
    const Case cases[] = {
        {6.9f, true, false, PlaneState::Uping, false, false},      // rolling: held at 11 degrees
        {7.5f, true, false, PlaneState::Uping, false, true},       // lifting, not yet spraying
        {8.5f, true, false, PlaneState::controller, true, true},   // airborne with a finger
        {8.5f, true, true, PlaneState::Uping, true, true},         // in danger it stays on the climb
        {7.5f, false, false, PlaneState::controller, true, true},  // let go past 7: sprays all the same
        {7.5f, false, true, PlaneState::Uping, false, true},       // let go in danger: pitch held
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vx " << c.vx << " finger " << c.finger << " danger " << c.danger);
        engine::TestWorld world(fieldtest::WithContent());
        auto& plane = LoadPlane(world);
        if (c.finger) fieldtest::Press(world, 0, ScreenOfPlane(plane, {300, 200}));
        Fly(plane, PlaneState::Uping, {c.vx, 0});
        // Starts away from 11 degrees, so the rolling case proves that the update sets the pitch
        // and doesn't just find it there.
        plane.body->SetRotation(3);
        plane.IsDanger = c.danger;
        // Called directly, with no world step since Fly, so the speed judged is exactly the one in
        // the case and not one changed by physics.
        plane.UpdatePlaneState();
        EXPECT_EQ(plane.planeState, c.after);
        EXPECT_EQ(plane.tookOff, c.tookOff);
        EXPECT_EQ(plane.PSt->isPlaying(), c.tookOff);
        EXPECT_EQ(!plane.body->fixedRotation(), c.mayRotate);
        if (c.vx <= 7) {
            EXPECT_NEAR(plane.angle(), 11, 1e-3f);
        }
        for (auto& t : plane.WheelsTs)
            EXPECT_EQ(t->enabled() && t->isForward(), c.tookOff) << "wheels retract with the spray";
    }
}

TEST(Plane, TakeOffWindsThePropellerUpAndStartsTheLoopFrom184) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& plane = LoadPlane(world);
    fieldtest::Press(world, 0, ScreenOfPlane(plane, {300, 200}));
    bool startSeen = false, loopBefore = false;
    // Watching ends at 1.8, a little below the 1.84 at which the loop may begin, so a loop heard
    // in here came too early. The state check also ends the watch if the plane leaves Uping first.
    while (plane.planeState == PlaneState::Uping && plane.propellerSpeed() < 1.8f) {
        world.Step();
        startSeen = startSeen || App::Audio()->IsPlaying("airplane_start");
        loopBefore = loopBefore || App::Audio()->IsPlaying("airplane_lowspeed_loop");
    }
    EXPECT_TRUE(startSeen);
    EXPECT_FALSE(loopBefore);
    // The rest of the wind-up gets 3 seconds. Only once the loop is heard is the propeller speed
    // compared with the threshold.
    ASSERT_TRUE(StepUntil(world, 3, [&] { return App::Audio()->IsPlaying("airplane_lowspeed_loop"); }));
    EXPECT_GT(plane.propellerSpeed(), 1.84f);
    EXPECT_TRUE(plane.Am->enabled());
    EXPECT_LE(plane.propellerSpeed(), 4.f);
}

TEST(Plane, AFingerOverTheHomeButtonDoesNotSteer) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& plane = LoadPlane(world);
    // The home button's tap area in the top-left corner.
    const Vec2 homeAt{57, engine::Camera::main()->pixelHeight() - 57.f};
    // Makes sure the point really hits the button on layer 5. If it missed, the first case below
    // would test a finger on the open field and prove nothing about the button.
    auto* hit = engine::UICamera::Raycast(homeAt);
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->name(), "Home");
    ASSERT_EQ(hit->layer(), 5);
    struct Case {
        bool onHome;
        bool turns;
    };
    // Both cases share one world, so the state, rotation and Angle are put back at the start of
    // each, and the finger is released at the end.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.onHome ? "on Home" : "ahead and above");
        Fly(plane, PlaneState::controller, {12, 0});
        plane.body->SetRotation(0);
        plane.Angle = 0;
        const Vec2 at = c.onHome ? homeAt : ScreenOfPlane(plane, {300, 200});
        engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
        world.Step();
        // Read after the step, so that the comparison covers only what the one direct call to
        // UpdatePlaneState changes.
        const float before = plane.angle();
        plane.UpdatePlaneState();
        EXPECT_EQ(plane.angle() > before + 1e-3f, c.turns);
        EXPECT_EQ(plane.Angle > 0, c.turns);
        fieldtest::Release(world, 0, at);
    }
}

// Only the side of the finger differs between the cases, as the height of 120 pixels is the same.
// Behind the plane the boost is -10 and the cruise speed 0; ahead of it they are 20 and 35.
TEST(Plane, AFingerBehindThePlaneSlowsIt) {
    struct Case {
        float dx;
        bool reduce;
        float boost, cruise;
        bool faster;
    };
    const Case cases[] = {{-300, true, -10, 0, false}, {300, false, 20, 35, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        engine::TestWorld world(fieldtest::WithContent());
        auto& plane = LoadPlane(world);
        Fly(plane, PlaneState::controller, {20, 0});
        plane.body->SetRotation(0);
        // Fly doesn't free the rotation, which normally happens during take-off, so it's done here
        // to let the plane turn towards the finger.
        plane.body->SetFixedRotation(false);
        const Vec2 at = ScreenOfPlane(plane, {c.dx, 120});
        fieldtest::Press(world, 0, at);
        world.StepSeconds(0.5f);
        EXPECT_EQ(plane.IsReduce, c.reduce);
        EXPECT_EQ(plane.AddSpeedForce, c.boost);
        EXPECT_EQ(plane.AutoSpeedNormal, c.cruise);
        const float speed = plane.body->velocity().Length();
        // Compared with the 20 it started at: half a second of boost has to leave the plane
        // faster, and half a second of braking must not.
        EXPECT_EQ(speed > 20, c.faster) << speed;
    }
}

TEST(Plane, DangerRaisesIt) {
    for (bool danger : {true, false}) {
        SCOPED_TRACE(danger);
        engine::TestWorld world(fieldtest::WithContent());
        auto& plane = LoadPlane(world);
        Fly(plane, PlaneState::controller, {15, 0});
        plane.body->SetRotation(0);
        plane.body->SetPosition({10, 8});
        plane.IsDanger = danger;
        const float y = plane.transform().position().y;
        for (int i = 0; i < 15; ++i) {
            // Set again before each step, so whatever the plane does to the flag during one step
            // can't carry over into the next.
            plane.IsDanger = danger;
            world.Step();
        }
        // Also demands that the plane has not risen without danger, so the climb can't come from
        // the starting speed alone.
        EXPECT_EQ(plane.transform().position().y > y, danger);
        EXPECT_EQ(plane.climbing, danger);
    }
}

// The angle stays between -90 and 90 and says only how far up or down the finger is; the side is
// reported through IsReduce. So {100, 100} and {-100, 100} both give 45, but only the second sets
// the flag.
TEST(Plane, TheFingerAngleSeenFromThePlane) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& plane = LoadPlane(world);
    struct Case {
        Vec2 offset;
        float angle;
        bool reduce;
    };
    const Case cases[] =
        {
            {{100, 100}, 45, false}, {{-100, 100}, 45, true}, {{100, -100}, -45, false},
            {{0, -100}, -90, false}, {{0, 100}, 90, false},   {{100, 0}, 0, false},
            {{0, 0}, 0, false},  // exactly on the plane: no direction at all
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        const float a = plane.GetFingerAngle(ScreenOfPlane(plane, c.offset));
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, c.angle, 0.05f);
        // GetFingerAngle writes the flag as a side effect. The cases share one plane, so the third
        // also shows that the flag left true by the second is cleared again.
        EXPECT_EQ(plane.IsReduce, c.reduce);
    }
}

// Each case makes one quantity of the landing sums zero: the x distance when both stand at x 30,
// the horizontal speed, or the height to lose when both are at y 1.6. A division by any of them
// would give infinity or NaN.
TEST(Plane, LandingStaysFiniteWhereTheSumsMeetZero) {
    struct Case {
        const char* what;
        Vec2 planeAt, stripAt, velocity;
    };
    const Case cases[] = {
        {"distance 0", {30, 6}, {30, 1.6f}, {8, -1}},
        {"x velocity 0", {30, 6}, {50, 1.6f}, {0, 0}},
        {"MaxDownDis 0", {30, 1.6f}, {50, 1.6f}, {8, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TestWorld world(fieldtest::WithContent());
        auto& plane = LoadPlane(world);
        auto& strip = world.Create("Strip");
        strip.transform().SetPosition(engine::Vec3(c.stripAt, 0));
        Fly(plane, PlaneState::Landing, c.velocity);
        plane.body->SetPosition(c.planeAt);
        plane.landingStrip = &strip;
        // The landing is entered here without a strip trigger, so strip and force are set by hand,
        // after the position and velocity that the case is about.
        plane.landingForce = plane.ComputeLandingForce(strip);
        EXPECT_TRUE(std::isfinite(plane.landingForce));
        // The plane's own physics steps run the landing.
        const auto first = engine::Time::fixedStepCount();
        // Counts physics steps and not frames, because a frame need not contain exactly one of
        // them.
        while (engine::Time::fixedStepCount() < first + 100) {
            world.Step();
            const auto p = plane.body->position();
            // Stops at the first bad step, since a NaN position would spoil all later ones and
            // hide where it began.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y))
                << "step " << engine::Time::fixedStepCount() - first;
        }
    }
}

TEST(Plane, StandingStaysPut) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& plane = LoadPlane(world);
    auto& strip = world.Create("Strip");
    strip.transform().SetPosition({20, 5, 0});
    Fly(plane, PlaneState::Landing, {3, -2});
    // Half a unit from the strip both ways, near enough for the landing to end within the next 0.1
    // seconds.
    plane.body->SetPosition({20.5f, 5.5f});
    plane.landingStrip = &strip;
    world.StepSeconds(0.1f);
    ASSERT_EQ(plane.planeState, PlaneState::Stop);
    EXPECT_TRUE(plane.finished);
    EXPECT_TRUE(plane.body->isKinematic());
    EXPECT_EQ(plane.body->velocity().Length(), 0.f);
    const auto at = plane.transform().position();
    world.StepSeconds(1);
    // At its old velocity of {3, -2} the plane would be 3 units further on and 2 lower after this
    // second. Being kinematic with no velocity, it has nothing left to move it.
    EXPECT_NEAR((plane.transform().position() - at).Length(), 0, 1e-5f) << "a standing plane slid or sank";
}

TEST(Plane, AStripReachedAgainIsIgnored) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& plane = LoadPlane(world);
    auto* strip = engine::GameObject::Find("PlaneLoading");
    ASSERT_NE(strip, nullptr);
    auto* trigger = strip->GetComponent<engine::Collider2D>();
    auto& other = world.Create("OtherStrip");
    // Carries the same tag as the field's own strip, so the tag can't tell them apart and only the
    // plane's state can make it ignore this one.
    other.SetTag("PlaneLoading");
    auto& otherTrigger = other.AddComponent<engine::BoxCollider2D>();
    otherTrigger.SetTrigger(true);

    Fly(plane, PlaneState::controller, {12, -1});
    // Started first, so that finding the spray stopped after the trigger is a real change.
    plane.PSt->Play();
    plane.OnTriggerEnter2D(*trigger);
    EXPECT_EQ(plane.planeState, PlaneState::Landing);
    EXPECT_EQ(plane.landingStrip.get(), strip);
    EXPECT_FALSE(plane.PSt->isPlaying());
    EXPECT_EQ(plane.body->drag(), 0.f);
    // A second strip while landing changes nothing.
    plane.OnTriggerEnter2D(otherTrigger);
    EXPECT_EQ(plane.landingStrip.get(), strip);
    // Once it stands, the strip reached again changes nothing either.
    plane.finished = true;
    plane.planeState = PlaneState::Stop;
    plane.OnTriggerEnter2D(otherTrigger);
    EXPECT_EQ(plane.planeState, PlaneState::Stop);
    EXPECT_EQ(plane.landingStrip.get(), strip);
}

TEST(Plane, EveryPlaneOfTheChoiceIsAWholePlane) {
    for (const char* name : {"yellowplane", "redplane", "blueplane"}) {
        SCOPED_TRACE(name);
        engine::TestWorld world(fieldtest::WithContent());
        // The test model keeps the engine log on, so every warning on the way is seen.
        engine::Settings::SetString("ExportModel", "debug");
        App::Data()->PlaneName = name;
        engine::SceneManager::LoadScene("car02");
        world.Step();
        auto* plane = dynamic_cast<ExPlane*>(ExPlaneParent::_instance.get());
        ASSERT_NE(plane, nullptr);
        auto& root = plane->gameObject();
        EXPECT_EQ(root.name(), std::string(name) + "(Clone)");
        EXPECT_TRUE(root.CompareTag("Plane"));
        for (const char* point : {"EnginePos", "UpPos", "DownPos", "Masscenter", "CameraTarget", "Star"})
            EXPECT_NE(root.transform().Find(point), nullptr) << point;
        EXPECT_TRUE(root.transform().Find("Star")->gameObject().CompareTag("Star"));
        // Solid hull and wheels; danger is sensed by a trigger of its own.
        ASSERT_NE(root.GetComponent<engine::BoxCollider2D>(), nullptr);
        EXPECT_FALSE(root.GetComponent<engine::BoxCollider2D>()->isTrigger());
        ASSERT_TRUE(plane->circle);
        EXPECT_TRUE(plane->circle->isTrigger());
        // The danger sensor sits on an object of its own, so its trigger stays apart from the
        // solid hull on the root.
        EXPECT_NE(&plane->circle->gameObject(), &root);
        ASSERT_EQ(plane->WheelsTs.size(), 2u);
        ASSERT_EQ(plane->WheelsTr.size(), 2u);
        for (auto& wheel : plane->WheelsTs) {
            auto* c = wheel->gameObject().GetComponent<engine::CircleCollider2D>();
            ASSERT_NE(c, nullptr);
            EXPECT_FALSE(c->isTrigger());
        }
        ASSERT_TRUE(plane->Am && plane->PSt);
        plane->Am->SetBool("Load", true);
        EXPECT_TRUE(plane->Am->GetBool("Load"));
        // Has to differ from white, the colour the spray returns to on release, or a touch would
        // bring no visible change.
        EXPECT_NE(plane->PtColor, engine::Color::White());
        EXPECT_TRUE(plane->body->isKinematic());
        EXPECT_EQ(plane->MaxHight, CamereaTest::_instance->MaxHight) << "the ceiling comes from the camera";
        EXPECT_EQ(plane->lineNumber, 2);
        EXPECT_NE(DriverAnimation::_instance.get(), nullptr) << "a pilot sits in it";
        // A picture or template that isn't found only leaves a warning and fails no check above,
        // so the collected texts are searched.
        for (const auto& w : world.warnings()) {
            EXPECT_EQ(w.find("Missing picture"), std::string::npos) << w;
            EXPECT_EQ(w.find("No template"), std::string::npos) << w;
        }
    }
}
