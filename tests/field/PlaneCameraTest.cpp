/*
 * Checks how the camera treats the plane in field "car02", from the introduction to the standing
 * plane. Each test builds its own world, loads the field and reads the camera and the plane
 * through their static instances. All but the introduction test first step until the plane is in
 * PlaneIdel, then switch the plane component off and write its state by hand, so that the camera
 * reacts to values the test controls. Where the camera follows, its position must be the target's
 * position plus follow, less planeShift along x in the mode cases.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "engine/anim/TweenAlpha.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "field/CamereaTest.hpp"
#include "field/ExPlane.hpp"

using fieldtest::StepUntil;
using Mode = ExPlaneParent::PlaneCameraMode;

namespace {

// The plane is chosen by name, so the name has to be set before the scene loads. The step
// afterwards is needed because callers read both instances straight away.
void LoadPlaneField(engine::TestWorld& w) {
    App::Data()->PlaneName = "blueplane";
    engine::SceneManager::LoadScene("car02");
    w.Step();
}

}  // namespace

TEST(PlaneCamera, TheIntroductionLooksAtTheFieldThenFadesOntoThePlane) {
    engine::TestWorld world(fieldtest::WithContent());
    // Taken before the load, so the step inside LoadPlaneField counts towards the times measured
    // below.
    const double start = engine::Time::time();
    LoadPlaneField(world);
    auto* cam = CamereaTest::_instance.get();
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(cam->TA && cam->planeTween);
    auto* plane = ExPlaneParent::_instance.get();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(cam->targettype, CamereaTest::TargetType::Plane);
    EXPECT_NEAR((cam->transform().position() - cam->planeTween->from).Length(), 0, 1e-4f);
    double fadeStart = -1, jump = -1, idle = -1;
    const float fade = cam->TA->duration;
    // Each time keeps -1 until its event is first seen. If the plane never gets to PlaneIdel, the
    // loop gives up after 5 seconds and the checks on the times fail.
    while (engine::Time::time() - start < 5 && idle < 0) {
        world.Step();
        const double t = engine::Time::time() - start;
        if (fadeStart < 0 && cam->TA->value() > 0) fadeStart = t;
        if (jump < 0 && (cam->transform().position() - cam->planeTween->to).Length() < 1e-4f) jump = t;
        if (idle < 0 && plane->planeState == PlaneState::PlaneIdel) idle = t;
        // Comes after idle may have been set in this same step, so WatchPaste is demanded only of
        // the steps before the change.
        if (idle < 0) {
            EXPECT_EQ(plane->planeState, PlaneState::WatchPaste);
        }
    }
    const double frame = world.frame();
    // The field is shown for 2 seconds, one fade covers the screen, the camera jumps, and a second
    // fade uncovers it. With a fade of 0.5 s the jump would be due at 2.5 s and the idle state at
    // 3 s, give or take two frames.
    EXPECT_NEAR(fadeStart, 2, 2 * frame);
    EXPECT_NEAR(jump, 2 + fade, 2 * frame);
    EXPECT_NEAR(idle, 2 + 2 * fade, 2 * frame);
    EXPECT_NEAR(cam->TA->value(), 0, 1e-4f) << "faded back in";
    const auto target = cam->Targets->transform().position();
    // Target plus follow gives exactly the tween's end point, so the camera doesn't jerk when
    // following begins.
    EXPECT_NEAR((cam->follow - (cam->planeTween->to - target)).Length(), 0, 1e-3f);
    const float mid =
        engine::Camera::main()->WorldToScreenPoint({cam->planeTween->to.x, cam->planeTween->to.y, 0}).x;
    EXPECT_NEAR(plane->CenterPosx, mid, 0.5f);
}

TEST(PlaneCamera, FollowsOnlyOnTheRunway) {
    struct Case {
        PlaneState state;
        bool follows;
        float depth;
    };
    const Case cases[] = {
        {PlaneState::PlaneIdel, true, -10}, {PlaneState::Uping, true, -12},
        {PlaneState::LowFly, false, -12},   {PlaneState::MiddleFly, false, -14},
        {PlaneState::HighFly, false, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        engine::TestWorld world(fieldtest::WithContent());
        LoadPlaneField(world);
        auto* plane = dynamic_cast<ExPlane*>(ExPlaneParent::_instance.get());
        auto* cam = CamereaTest::_instance.get();
        ASSERT_TRUE(StepUntil(world, 6, [&] { return plane->planeState == PlaneState::PlaneIdel; }));
        // Carry the plane along kinematically; its own handlers would steer it.
        plane->planeState = c.state;
        plane->SetEnabled(false);
        plane->body->SetVelocity({5, 0});
        const float camX = cam->transform().position().x;
        world.StepSeconds(4);
        EXPECT_NEAR(cam->follow.z, c.depth, 0.05f);
        const float moved = cam->transform().position().x - camX;
        // At 5 units a second for 4 seconds the plane covers 20 units, so a limit of 10 clearly
        // tells a following camera from one left behind.
        EXPECT_EQ(moved > 10, c.follows) << moved;
        if (c.follows) {
            const auto t = cam->Targets->transform().position();
            EXPECT_NEAR((cam->transform().position() - (t + cam->follow)).Length(), 0, 1e-3f);
        }
    }
}

TEST(PlaneCamera, ModesShiftTheCamera) {
    struct Case {
        Mode mode;
        float shiftFrom;
        float speedUp;  // the plane's finger boost
        float shiftTo;  // after two seconds
        Mode modeAfter;
        float depth;
    };
    const Case cases[] = {
        {Mode::Uping, 0, 20, -3, Mode::Uping, -12},  // the screen is wider than 1.7
        {Mode::Normal, -1, 20, 2, Mode::Normal, -10},
        {Mode::addSpeed, 0, 20, -3, Mode::Uping, -12},     // at 5 with a positive boost it turns to Uping
        {Mode::addSpeed, 0, -10, 5, Mode::addSpeed, -10},  // a finger behind keeps it at 5
        {Mode::Loading, 4, 20, 0, Mode::Loading, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        engine::TestWorld world(fieldtest::WithContent());
        LoadPlaneField(world);
        auto* plane = dynamic_cast<ExPlane*>(ExPlaneParent::_instance.get());
        auto* cam = CamereaTest::_instance.get();
        ASSERT_TRUE(StepUntil(world, 6, [&] { return plane->planeState == PlaneState::PlaneIdel; }));
        ASSERT_EQ(cam->UpDis, 3.f) << "1280 x 720 is wider than 1.7";
        plane->SetEnabled(false);
        plane->planeState = c.mode == Mode::Loading ? PlaneState::Landing : PlaneState::controller;
        plane->planeCamrea = c.mode;
        plane->AddSpeedForce = c.speedUp;
        cam->planeShift = c.shiftFrom;
        cam->follow.x = 1;
        // The addSpeed case that ends in Uping has the longest way to go: the shift rises from 0
        // to 5 and then falls to -3, 13 units in all, against 5 at most in the other cases.
        world.StepSeconds(c.mode == Mode::addSpeed && c.modeAfter == Mode::Uping ? 8 : 3);
        EXPECT_NEAR(cam->planeShift, c.shiftTo, 1e-3f);
        EXPECT_EQ(plane->planeCamrea, c.modeAfter);
        EXPECT_NEAR(cam->follow.z, c.depth, 1.5f) << "on its way to the goal depth";
        if (c.mode == Mode::Loading) {
            EXPECT_LT(std::abs(cam->follow.x), 1.f) << "x of the offset goes to 0";
        }
        // The shift is subtracted, so a positive one puts the camera further left. With the target
        // at x 20, follow.x at 1 and a shift of 5, the camera stands at 16.
        const auto t = cam->Targets->transform().position();
        EXPECT_NEAR(
            (cam->transform().position() - (t + cam->follow - engine::Vec3(cam->planeShift, 0, 0))).Length(),
            0, 1e-3f);
    }
}

TEST(PlaneCamera, StandingHoldsTheCameraStill) {
    engine::TestWorld world(fieldtest::WithContent());
    LoadPlaneField(world);
    auto* plane = dynamic_cast<ExPlane*>(ExPlaneParent::_instance.get());
    auto* cam = CamereaTest::_instance.get();
    ASSERT_TRUE(StepUntil(world, 6, [&] { return plane->planeState == PlaneState::PlaneIdel; }));
    plane->SetEnabled(false);
    plane->planeState = PlaneState::Stop;
    plane->body->SetKinematic(false);
    const auto at = cam->transform().position();
    world.StepSeconds(1);
    // The test writes only planeState, so the camera mode has to follow from the state, even with
    // the plane component switched off.
    EXPECT_EQ(plane->planeCamrea, Mode::Stop);
    EXPECT_NEAR((cam->transform().position() - at).Length(), 0, 1e-5f);
}
