#include <gtest/gtest.h>

#include "field/Ballistic.hpp"

using engine::Vec2;

TEST(Ballistic, StepsEndNearTheTargetForEveryAcceleration) {
    struct Case {
        Vec2 from, to;
        float time, accel;
    };
    const Case cases[] = {
        {{3, 1}, {2, 0.7f}, 1, -10},  // a buried item's pop-out jump
        {{0, 0}, {4, 5}, 1, 50},      // the scarecrow's fly-away
        {{-2, 3}, {6, 3}, 0.5f, -10},
    };
    const float dt = 0.02f;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y);
        auto b = Ballistic::Toward(c.from, c.to, c.time, c.accel);
        Vec2 p = c.from;
        int steps = static_cast<int>(c.time / dt + 0.5f);
        for (int i = 0; i < steps; ++i)
            p += b.Step(dt);
        // Stepping the gravity part explicitly overshoots by a half step of acceleration.
        EXPECT_NEAR(p.x, c.to.x, 1e-4f);
        EXPECT_NEAR(p.y, c.to.y, std::abs(c.accel) * dt * c.time * 0.5f + 1e-4f);
    }
}

TEST(Ballistic, TheScarecrowDipsBeforeItRises) {
    // Target 2 above: initial y velocity 2 - 25 per second, then 50 up per second squared.
    auto b = Ballistic::Toward({0, 0}, {1, 2}, 1, 50);
    EXPECT_FLOAT_EQ(b.launch.y, -23);
    EXPECT_FLOAT_EQ(b.launch.x, 1);
    Vec2 first = b.Step(0.02f);
    EXPECT_LT(first.y, 0);
}

TEST(Ballistic, ExtraVelocityIsAddedToTheLaunchPartOnly) {
    auto a = Ballistic::Toward({0, 0}, {1, 0}, 1, -10);
    auto b = a;
    Vec2 plain = a.Step(0.1f);
    Vec2 carried = b.Step(0.1f, {3, 0});
    EXPECT_NEAR(carried.x - plain.x, 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(carried.y, plain.y);
}
