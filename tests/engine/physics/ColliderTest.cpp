/*
 * Checks how colliders appear in the physics world: where their shapes lie, which body they belong
 * to, and how edits to shape, material, parent and layer take effect at run time. Each test builds
 * a TestWorld, edits components, then reads the result through point queries, bounds, or positions
 * and logged contacts after stepping. Many queries follow an edit with no step between, so the
 * edit has to reach the world at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestKit.hpp"

namespace engine {
namespace {

using testkit::Ball;
using testkit::Ground;
using testkit::StepPhysics;

TEST(Colliders, ChildColliderIsPlacedByItsTransformAndFollowsIt) {
    TestWorld w;
    auto& body = w.Create("Body");
    auto& rb = body.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    auto& arm = w.Create("Arm");
    arm.transform().SetParent(&body.transform(), false);
    arm.transform().SetLocalPosition({2, 0, 0});
    auto& box = arm.AddComponent<BoxCollider2D>();
    box.SetSize({0.5f, 0.5f});
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), &box);
    // Moving the child moves the fixture on the same body.
    arm.transform().SetLocalPosition({0, 3, 0});
    arm.transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    // Scaled by 2, the box spans x -0.5 to 0.5 and y 2.5 to 3.5. Without the scale it would end at
    // 0.25 and 3.25 and miss this point.
    EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 3.45f}), &box);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    // Turning the body carries the child with it.
    rb.SetRotation(90);
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0}), &box);
    // Taken out of the body, it stands on its own static body.
    arm.transform().SetParent(nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0}), &box);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    // At 0.02 s a step the old body moves 1 unit in ten steps, enough to carry the box off (-3, 0)
    // if it were still attached.
    rb.SetVelocity({5, 0});
    StepPhysics(w, 10);
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0}), &box);
}

TEST(Colliders, BouncinessAndClearingTheMaterial) {
    struct Case {
        std::optional<PhysicsMaterial2D> material;
        bool bounces;
    };
    const Case cases[] = {{PhysicsMaterial2D{0.4f, 1.f}, true}, {std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounces);
        TestWorld w;
        Ground(w);
        auto& ball = Ball(w, {0, 2});
        auto* circle = ball.GetComponent<Collider2D>();
        // Gives the collider friction 0.1 and bounciness 1 first, so the next call has something
        // to replace. If nullopt cleared nothing, the checks below would read these values instead
        // of the defaults 0.4 and 0.
        circle->SetSharedMaterial(PhysicsMaterial2D{0.1f, 1.f});
        circle->SetSharedMaterial(c.material);
        EXPECT_EQ(circle->bounciness(), c.material ? 1.f : 0.f);
        EXPECT_EQ(circle->friction(), 0.4f);
        // Heights count only once the ball has been seen below 0.3, near its resting height of
        // 0.25. It starts at y = 2, so counting the fall as well would put both cases above 1.5.
        float highestAfterLanding = 0;
        bool landed = false;
        for (int i = 0; i < 120; ++i) {
            StepPhysics(w, 1);
            const float y = ball.transform().position().y;
            if (y < 0.3f) landed = true;
            if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
        }
        // Had the ball not landed, the recorded height would still be 0 and the case without
        // bounce would pass for nothing.
        ASSERT_TRUE(landed);
        if (c.bounces) {
            EXPECT_GT(highestAfterLanding, 1.5f);
        } else {
            EXPECT_LT(highestAfterLanding, 0.3f);
        }
    }
}

TEST(Colliders, LayerChangeAtRunTimeRefilters) {
    TestWorld w;
    Ground(w, 0, 40, 8);
    Physics2D::IgnoreLayerCollision(8, 9);
    auto& ball = Ball(w, {0, 0.3f});
    StepPhysics(w, 20);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
    // The rule for layers 8 and 9 was already in place while the ball rested, so this change alone
    // must end the contact.
    ball.SetLayer(9);
    StepPhysics(w, 20);
    EXPECT_LT(ball.transform().position().y, -0.3f);
    // The layer rules are set through static calls that take no world, so they are put back here
    // for the tests that follow.
    Physics2D::ResetLayerCollisions();
}

TEST(Colliders, BoundsAndOverlapOfEachShape) {
    TestWorld w;
    auto& g = w.Create("Shapes");
    g.transform().SetPosition(Vec2{10, 0});
    auto& box = g.AddComponent<BoxCollider2D>();
    box.SetSize({2, 1});
    box.SetOffset({0, 1});
    auto& circle = g.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetOffset({-3, 0});
    auto& poly = g.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{3, 0}, {4, 0}, {3, 1}});
    auto& edge = g.AddComponent<EdgeCollider2D>();
    edge.SetPoints({{-1, -2}, {1, -2}});
    struct Case {
        Collider2D* c;
        Rect bounds;
        Vec2 inside;
    };
    // Bounds hold the lower left corner and the size. The box is centred at (10, 0) + (0, 1) and
    // measures 2 by 1, so it starts at (9, 0.5).
    const Case cases[] = {{&box, {9, 0.5f, 2, 1}, {10.9f, 1.4f}},
                          {&circle, {6.5f, -0.5f, 1, 1}, {7.3f, 0.3f}},
                          {&poly, {13, 0, 1, 1}, {13.2f, 0.2f}},
                          {&edge, {9, -2, 2, 0}, {}}};
    for (const Case& c : cases) {
        Rect b = c.c->bounds();
        // Box2D pads polygons with a thin skin (0.01 units).
        EXPECT_NEAR(b.x, c.bounds.x, 0.011f);
        EXPECT_NEAR(b.y, c.bounds.y, 0.011f);
        EXPECT_NEAR(b.w, c.bounds.w, 0.022f);
        EXPECT_NEAR(b.h, c.bounds.h, 0.022f);
        // An edge is a line with no inside, so its sample point is left empty and not tested.
        if (c.c != &edge) {
            EXPECT_TRUE(c.c->OverlapPoint(c.inside));
        }
        EXPECT_FALSE(c.c->OverlapPoint({10, -5}));
        EXPECT_EQ(c.c->attachedRigidbody(), nullptr);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Reshaping a trigger that something sits in keeps the pair: stays only, no exit and enter.
TEST(Colliders, ReshapingInPlaceKeepsTouchingPairs) {
    struct Case {
        const char* name;
        // step runs from 1 to 8 and sets an absolute value, so the box width goes from 2.1 to 2.8.
        // The ball at the centre stays inside throughout.
        std::function<void(GameObject& zone, int step)> change;
    };
    const Case cases[] = {
        {"box size",
         [](GameObject& z, int i) {
             z.GetComponent<BoxCollider2D>()->SetSize({2.f + 0.1f * i, 2});
         }},
        {"offset",
         [](GameObject& z, int i) {
             z.GetComponent<BoxCollider2D>()->SetOffset({0.02f * i, 0});
         }},
        {"scale tween",
         [](GameObject& z, int i) {
             z.transform().SetLocalScale({1.f + 0.05f * i, 1, 1});
         }},
        {"rotation of the object", [](GameObject& z, int i) { z.transform().SetRotation(3.f * i); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto& zone = w.Create("Zone");
        auto& box = zone.AddComponent<BoxCollider2D>();
        box.SetSize({2, 2});
        box.SetTrigger(true);
        auto& ball = Ball(w, {0, 0});
        ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
        auto& log = ball.AddComponent<testkit::ContactLog>();
        StepPhysics(w, 2);
        log.Clear();
        for (int i = 1; i <= 8; ++i) {
            c.change(zone, i);
            StepPhysics(w, 1);
        }
        EXPECT_EQ(log.Count("TriggerStay Zone"), 8);
        // Eight events in all, eight of them stays, leave no room for an exit or a new enter.
        EXPECT_EQ(log.events.size(), 8u);
    }
    // The new shape is the one in the world.
    TestWorld w;
    auto& zone = w.Create("Zone");
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.SetSize({4, 1});
    zone.transform().SetLocalScale({1, 3, 1});
    // Height 1 scaled by 3 reaches y = 1.5, so this point is hit only if the scale counts; the
    // width still ends at x = 2.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 1.4f}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 0}), nullptr);
}

}  // namespace
}  // namespace engine
