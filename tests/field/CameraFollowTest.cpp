/*
 * Puts a CameraFollow on a plain orthographic camera and checks its easing, its offset and its
 * bounds. MakeRig wires up the target, the bounds and the offset; a test then moves the target,
 * steps the world and reads the camera's position. The follower only eases during its first
 * second, so checks of final positions first step 1.1 s past it.
 */
#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/render/Camera.hpp"
#include "field/CameraFollow.hpp"
#include "support/TestWorld.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

struct Rig {
    CameraFollow* follow;
    engine::Camera* camera;
    engine::GameObject* target;
};

Rig MakeRig(engine::TestWorld& w, Vec2 min, Vec2 max, Vec2 offset) {
    // Lives until the function returns, so the follower's fields are filled in before its set-up
    // uses them. The bounds test depends on this: it reads bounds already narrowed without taking
    // a step.
    engine::BuildBatch batch;
    auto& target = w.Create("Target");
    auto& cam = w.Create("Camera");
    cam.transform().SetPosition({0, 0, -10});
    auto& c = cam.AddComponent<engine::Camera>();
    c.orthographic = true;
    c.orthographicSize = 5;
    auto& f = cam.AddComponent<CameraFollow>();
    f._Target = &target;
    f._MinXAndY = min;
    f._MaxXAndY = max;
    f._XOffset = offset.x;
    f._YOffset = offset.y;
    return {&f, &c, &target};
}

}  // namespace

TEST(CameraFollow, EasesTowardTheTargetAtFirstThenKeepsUpWithItsOffset) {
    engine::TestWorld world;
    // Default bounds switch the limits off, so the camera is free to go as far as x 21 below.
    auto rig = MakeRig(world, {}, {}, {1, 0.5f});
    EXPECT_FALSE(rig.follow->usesBounds());
    rig.target->transform().SetPosition({6, 4, 0});
    world.Step();
    const Vec3 early = rig.follow->transform().position();
    EXPECT_GT(early.x, 1.f);
    EXPECT_LT(early.x, 6.f) << "within the first second it only eases toward the target";
    world.StepSeconds(1.1f);
    rig.target->transform().SetPosition({20, -3, 0});
    // Past the first second a single step is enough to arrive: (20, -3) plus the offset (1, 0.5)
    // gives (21, -2.5).
    world.Step();
    const Vec3 p = rig.follow->transform().position();
    EXPECT_NEAR(p.x, 21, 1e-4f);
    EXPECT_NEAR(p.y, -2.5f, 1e-4f);
    EXPECT_NEAR(p.z, -10, 1e-6f) << "the depth stays";
}

TEST(CameraFollow, BoundsAreDrawnInByTheWideScreenAndHoldTheCamera) {
    struct Case {
        Vec3 target;
        bool atMax;
    };
    // Both targets lie far outside the bounds on both axes, so the limits alone decide where the
    // camera ends.
    const Case cases[] = {{{100, 100, 0}, true}, {{-100, -100, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "target x " << c.target.x);
        engine::TestWorld world;
        auto rig = MakeRig(world, {-10, -2}, {10, 2}, {});
        ASSERT_GT(rig.camera->aspect(), 1024.f / 768.f) << "the test screen is wider than 4:3";
        // On a 1280 x 720 screen this is (1.7778 - 1.3333) * 5, about 2.22, the extra half-width
        // seen beyond 4:3 at size 5. The x limits of 10 and -10 become about 7.78 and -7.78.
        const float widen = (rig.camera->aspect() - 1024.f / 768.f) * 5;
        EXPECT_TRUE(rig.follow->usesBounds());
        EXPECT_NEAR(rig.follow->_MaxXAndY.x, 10 - widen, 1e-4f);
        EXPECT_NEAR(rig.follow->_MinXAndY.x, -10 + widen, 1e-4f);
        rig.target->transform().SetPosition(c.target);
        world.StepSeconds(1.1f);
        const Vec3 p = rig.follow->transform().position();
        EXPECT_NEAR(p.x, c.atMax ? 10 - widen : -10 + widen, 1e-4f);
        // Only x is drawn in; the height limits stay at 2 and -2.
        EXPECT_NEAR(p.y, c.atMax ? 2 : -2, 1e-4f);
    }
}
