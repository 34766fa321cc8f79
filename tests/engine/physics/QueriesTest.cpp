/*
 * Checks raycasts, linecasts, overlap tests and the core's point query against a fixed row of
 * colliders, and then gravity and the layer matrix. The fixture builds the row in SetUp, and the
 * tests query it without stepping the world, so colliders must be visible to queries as soon as
 * they are created or moved. Hits are compared by object name, with "none" standing for a miss.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"
#include "engine/core/PointQuery.hpp"

namespace engine {
namespace {

// Three boxes stacked along x on layers 0, 8 and 9, a trigger circle on layer 4 in between.
class Queries : public ::testing::Test {
protected:
    void SetUp() override {
        // The boxes are one unit wide, so along x they cover 1.5 to 2.5, 4.5 to 5.5 and 7.5 to
        // 8.5; the water covers 3.1 to 3.9. The expected hit points below are the left edges of
        // these ranges.
        Box("Near", {2, 0}, 0);
        Box("Ground", {5, 0}, 8);
        Box("Car", {8, 0}, 9);
        auto& water = w.Create("Water");
        water.SetLayer(4);
        water.transform().SetPosition(Vec2{3.5f, 0});
        auto& c = water.AddComponent<CircleCollider2D>();
        c.SetRadius(0.4f);
        c.SetTrigger(true);
    }
    GameObject& Box(const char* name, Vec2 at, int layer) {
        auto& g = w.Create(name);
        g.SetLayer(layer);
        g.transform().SetPosition(at);
        g.AddComponent<BoxCollider2D>();
        return g;
    }
    static std::string NameOf(const RaycastHit2D& h) { return h ? h.collider->gameObject().name() : "none"; }
    // GoogleTest makes a new fixture object for every test, so a test may move or add objects
    // without affecting the next.
    TestWorld w;
};

TEST_F(Queries, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    struct Case {
        std::uint32_t mask;
        float distance;
        const char* hit;
        float hitX;
    };
    // The mask ~1u drops layer 0, which makes the trigger the nearest hit. With length 7 the ray
    // ends before the car's face at 7.5.
    const Case cases[] = {
        {Physics2D::kAllLayers, 100, "Near", 1.5f},
        {~1u, 100, "Water", 3.1f},
        {(1u << 8) | (1u << 9), 100, "Ground", 4.5f},
        {1u << 9, 100, "Car", 7.5f},
        {1u << 9, 7, "none", 0},
        {1u << 3, 100, "none", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // The direction is deliberately not of unit length: the distance must still count in world
        // units, so the first case expects 1.5 and a fraction of 0.015, not half of that.
        RaycastHit2D h = Physics2D::Raycast({0, 0}, {2, 0}, c.distance, c.mask);
        EXPECT_EQ(NameOf(h), c.hit);
        if (!h) continue;
        EXPECT_NEAR(h.point.x, c.hitX, 1e-3f);
        EXPECT_NEAR(h.distance, c.hitX, 1e-3f);
        EXPECT_NEAR(h.fraction, c.hitX / c.distance, 1e-4f);
        EXPECT_NEAR(h.normal.x, -1.f, 1e-4f);
        // The row is made of colliders without a Rigidbody2D.
        EXPECT_EQ(h.rigidbody, nullptr);
    }
}

TEST_F(Queries, RayStartingInsideOrWithoutDirectionTestsTheOrigin) {
    RaycastHit2D inside = Physics2D::Raycast({5, 0}, {1, 0});
    EXPECT_EQ(NameOf(inside), "Ground");
    EXPECT_EQ(inside.point, (Vec2{5, 0}));
    EXPECT_EQ(inside.fraction, 0.f);
    EXPECT_EQ(NameOf(Physics2D::Raycast({8, 0.2f}, {0, 0})), "Car");
    EXPECT_EQ(NameOf(Physics2D::Raycast({6.5f, 0}, {0, 0})), "none");
    // A ray this short counts as having no length and tests its origin, which lies in the gap
    // between the ground and the car.
    EXPECT_EQ(NameOf(Physics2D::Raycast({6.5f, 0}, {1, 0}, 1e-9f)), "none");
    EXPECT_EQ(NameOf(Physics2D::Linecast({6.5f, 0}, {6.5f, 0})), "none");
    EXPECT_EQ(NameOf(Physics2D::Linecast({5, 0}, {5, 0})), "Ground");
    EXPECT_EQ(NameOf(Physics2D::Raycast({5, 0}, {1, 0}, 10, 1u << 9)), "Car");  // the ground is masked out
}

TEST_F(Queries, LinecastStopsAtItsEnd) {
    EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {1.4f, 0})), "none");
    EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {1.6f, 0})), "Near");
    // Going backwards the line meets the car's right face at 8.5, after 1.5 of its 10 units, hence
    // the fraction 0.15.
    RaycastHit2D back = Physics2D::Linecast({10, 0}, {0, 0}, 1u << 9);
    EXPECT_EQ(NameOf(back), "Car");
    EXPECT_NEAR(back.point.x, 8.5f, 1e-3f);
    EXPECT_NEAR(back.fraction, 0.15f, 1e-4f);
}

TEST_F(Queries, OverlapsRespectLayersAndSeeTriggers) {
    ASSERT_NE(Physics2D::OverlapPoint({3.5f, 0.1f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.1f})->gameObject().name(), "Water");
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.1f}, ~(1u << 4)), nullptr);
    // The circle spans 2.4 to 4.6 and so just reaches the boxes on both sides of the water.
    auto all = Physics2D::OverlapCircleAll({3.5f, 0}, 1.1f);
    std::vector<std::string> names;
    for (Collider2D* c : all)
        names.push_back(c->gameObject().name());
    // The test does not rely on the order in which overlaps are returned.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Near", "Water"}));
    EXPECT_EQ(Physics2D::OverlapCircle({6.5f, 0}, 0.4f), nullptr);
    Collider2D* car = Physics2D::OverlapCircle({6.5f, 0}, 1.1f, 1u << 9);  // reaches the ground too
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name(), "Car");
    // The core's point query (touch dispatch) goes through the same test.
    auto objs = QueryPoint({8, 0}, 1u << 9);
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->name(), "Car");
    EXPECT_TRUE(QueryPoint({8, 0}, 1u << 8).empty());
}

TEST_F(Queries, QueriesSeeObjectsMovedByCodeAtOnce) {
    GameObject* car = w.scene().Find("Car");
    // No step follows, so the queries themselves have to take in the new transform.
    car->transform().SetPosition(Vec2{20, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), nullptr);
    ASSERT_NE(Physics2D::OverlapPoint({20, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0})->gameObject().name(), "Car");
    EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1u << 9)), "Car");
    EXPECT_TRUE(car->GetComponent<Collider2D>()->OverlapPoint({20.4f, 0.4f}));
    Rect b = car->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.x, 19.5f, 0.02f);
    EXPECT_NEAR(b.w, 1.f, 0.03f);
}

TEST_F(Queries, PolygonsConcaveAndScaled) {
    // An L shape: its notch is empty.
    auto& l = w.Create("L");
    l.transform().SetPosition(Vec2{0, 10});
    l.transform().SetLocalScale({2, 2, 1});
    // Scale and position map a local (x, y) to (2x, 10 + 2y). The point (1, 13.5) is local (0.5,
    // 1.75) in the upright arm, (3, 13) is (1.5, 1.5) in the notch, and (4.5, 11) is (2.25, 0.5),
    // past the right edge.
    l.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_NE(Physics2D::OverlapPoint({1, 11}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({3.5f, 11}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1, 13.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 13}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 11}), nullptr);
}

TEST(Physics2DSettings, GravityAndLayerMatrix) {
    TestWorld w;
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 9));
    Physics2D::IgnoreLayerCollision(3, 9);
    // The pair is asked for in the other order on purpose: the matrix must be symmetric, for
    // setting as well as for clearing.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 3));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 8));
    Physics2D::IgnoreLayerCollision(9, 3, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 9));
    Physics2D::SetGravity({0, -1});
    auto& ball = testkit::Ball(w, {0, 0});
    // Fifty steps are one second, so a gravity of -1 gives a speed of -1.
    testkit::StepPhysics(w, 50);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().y, -1.f, 1e-3f);
    // Gravity is set through a static call that names no world, so the usual value is put back for
    // later tests.
    Physics2D::SetGravity({0, -9.81f});
}

}  // namespace
}  // namespace engine
