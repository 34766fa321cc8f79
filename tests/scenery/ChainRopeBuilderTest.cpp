#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Renderer.hpp"
#include "engine/ui/Input.hpp"
#include "scenery/RopeKit.hpp"
#include "scenery/rope/ChainRopeBuilder.hpp"
#include "scenery/rope/RuntimeRope.hpp"

using engine::DistanceJoint2D;
using engine::GameObject;
using engine::HingeJoint2D;
using engine::Vec2;

namespace {

constexpr float kHalfWidth = 0.22f;  // the rope piece picture is 44 px wide

// A rope built at once between two points.
struct Rope {
    ChainRopeBuilder builder;
    GameObject* a;
    GameObject* b;
    GameObject* holder;
    Rope(engine::TestWorld& w, Vec2 from, Vec2 to, RopeOptions opt = {}, int pool = 50) {
        GameObject& chain = ropetest::ChainObject();
        builder.InitLinkPool(chain, pool);
        a = &ropetest::Point(w, "A", from);
        b = &ropetest::Point(w, "B", to);
        if (opt.connectToA) a->AddComponent<DistanceJoint2D>();
        if (opt.connectToB) b->AddComponent<DistanceJoint2D>();
        holder = &w.Create("Chains Holder");
        builder.BuildRope(*holder, chain, *a, *b, opt);
    }
    GameObject& link(int i) const { return holder->transform().GetChild(i)->gameObject(); }
    int count() const { return holder->transform().childCount(); }
};

}  // namespace

// Link count, names, placement, hinges and ties of ropes of a few lengths and directions.
TEST(ChainRope, LinksAreCountedPlacedNamedAndHinged) {
    struct Case {
        Vec2 a, b;
        int links;
    } cases[] = {
        {{0, 3}, {0, 0}, 8},   // 3 / 0.418 = 7.2: seven more links after the first
        {{0, 0}, {5, 0}, 12},  // 11.96
        {{-2, 1}, {1, -3}, 12},
    };
    for (const Case& c : cases) {
        engine::TestWorld w;
        Rope r(w, c.a, c.b);
        ASSERT_EQ(r.count(), c.links) << c.a.x << "," << c.a.y;
        const int n = r.count();
        EXPECT_EQ(r.link(0).transform().position().xy(), c.a);
        EXPECT_LT(Vec2::Distance(r.link(n - 1).transform().position().xy(), c.b), 1e-4f);
        const float step = Vec2::Distance(c.a, c.b) / static_cast<float>(n - 1);
        for (int i = 0; i < n; ++i) {
            GameObject& l = r.link(i);
            EXPECT_EQ(l.name(), "chain " + std::to_string(i + 1));
            if (i > 0) {
                const float gap =
                    Vec2::Distance(l.transform().position().xy(), r.link(i - 1).transform().position().xy());
                EXPECT_NEAR(gap, step, 1e-3f) << i;
                EXPECT_GE(gap, 1.9f * kHalfWidth - 1e-4f) << i;
                EXPECT_LT(gap, 2.1f * kHalfWidth) << i;
            }
            const auto joints = l.GetComponents<HingeJoint2D>();
            const std::size_t expected = i == 0 || i == n - 1 ? 0 : i == 1 ? 2 : 1;
            EXPECT_EQ(joints.size(), expected) << l.name();
            const bool end = i == 0 || i == n - 1;
            EXPECT_EQ(l.GetComponent<engine::Collider2D>()->isTrigger(), end) << l.name();
            EXPECT_EQ(l.GetComponent<engine::Renderer>()->enabled(), !end) << l.name();
        }
        // The second link hangs on the first; each other hinge reaches the next link.
        EXPECT_EQ(r.link(1).GetComponents<HingeJoint2D>()[1]->connectedBody.get(),
                  r.link(0).GetComponent<engine::Rigidbody2D>());
        for (int i = 1; i < n - 1; ++i)
            EXPECT_EQ(r.link(i).GetComponent<HingeJoint2D>()->connectedBody.get(),
                      r.link(i + 1).GetComponent<engine::Rigidbody2D>());
        // Both ends tied 0.01 from their points, which stay still.
        for (auto [point, link] : {std::pair{r.a, &r.link(0)}, std::pair{r.b, &r.link(n - 1)}}) {
            auto* j = point->GetComponent<DistanceJoint2D>();
            EXPECT_EQ(j->connectedBody.get(), link->GetComponent<engine::Rigidbody2D>());
            EXPECT_FLOAT_EQ(j->distance, 0.01f);
            EXPECT_TRUE(point->GetComponent<engine::Rigidbody2D>()->isKinematic());
        }
    }
}

// The anchors worked out for each hinge are written by hand and stay as written once the physics
// has stepped.
TEST(ChainRope, HandSetAnchorsSurviveTheFirstSteps) {
    engine::TestWorld w;
    Rope r(w, {0, 0}, {5, 0});
    const float step = 5.f / 11.f;
    auto* j = r.link(3).GetComponent<HingeJoint2D>();
    const Vec2 anchor = j->anchor, connected = j->connectedAnchor;
    EXPECT_NEAR(anchor.x, kHalfWidth, 1e-4f);
    EXPECT_NEAR(connected.x, kHalfWidth - step, 1e-4f);
    w.Step(3);
    EXPECT_EQ(j->anchor, anchor);
    EXPECT_EQ(j->connectedAnchor, connected);
    EXPECT_TRUE(j->isBuilt());
    // The rope holds together: neighbours stay about a step apart as it sags.
    w.StepSeconds(1);
    for (int i = 1; i + 1 < r.count(); ++i)
        EXPECT_NEAR(
            Vec2::Distance(r.link(i).transform().position().xy(), r.link(i + 1).transform().position().xy()),
            step, 0.05f);
}

// Ropes too short for a third link warn and leave B untied; a single link does not crash.
TEST(ChainRope, ShortRopesWarnAndLeaveBUntied) {
    for (float length : {0.6f, 0.2f, 0.f}) {
        engine::TestWorld w;
        Rope r(w, {0, 0}, {length, 0});
        EXPECT_TRUE(w.SawWarning("Distance from pointA to pointB is very small, increase distance"))
            << length;
        EXPECT_EQ(r.count(), length > 0.5f ? 2 : 1) << length;
        EXPECT_FALSE(r.b->GetComponent<DistanceJoint2D>()->connectedBody) << length;
        w.Step(2);
    }
}

// Taking a rope down hands its middle links back to the pool and destroys the rest; the next rope
// takes its links from the pool again.
TEST(ChainRope, DestroyRopeReturnsMiddleLinksToThePool) {
    engine::TestWorld w;
    Rope r(w, {0, 3}, {0, 0}, {}, 10);  // 8 links
    ObjectPool& pool = *r.builder.LinkPool;
    ASSERT_EQ(pool.Objects.size(), 10u);
    r.builder.DestroyRope();
    w.Step();
    EXPECT_EQ(GameObject::Find("Chains Holder"), nullptr);
    // Hinges in order: link 2 (two), links 3 to 7; all but the first two and the last two go back.
    int waiting = 0;
    for (auto& o : pool.Objects) {
        ASSERT_TRUE(o);
        EXPECT_EQ(o->name(), "availableChain");
        EXPECT_EQ(o->transform().parent(), &r.builder.PoolHolder->transform());
        if (!o->activeSelf()) ++waiting;
    }
    EXPECT_EQ(pool.Objects.size(), 10u - 5u);
    EXPECT_EQ(waiting, 5);
    EXPECT_EQ(r.builder.PoolHolder->name(), "Available Chains Holder");

    auto& holder = w.Create("Chains Holder");
    r.builder.BuildRope(holder, ropetest::ChainObject(), *r.a, *r.b, {});
    EXPECT_EQ(holder.transform().childCount(), 8);
    EXPECT_EQ(pool.Objects.size(), 8u) << "five from the pool, three new";
}

// Key C lays a rope one link per frame (the delay is shorter than a frame); key R takes it down.
TEST(ChainRope, KeysBuildOneLinkPerWaitAndTakeDown) {
    engine::TestWorld w;
    GameObject& chain = ropetest::ChainObject();
    RuntimeRope* made = nullptr;
    {
        engine::BuildBatch batch;  // the fields are set before the rope maker wakes
        made = &w.Create("Rope Maker").AddComponent<RuntimeRope>();
        made->chainObject = &chain;
        made->pointA = &ropetest::Point(w, "A", {0, 3});
        made->pointB = &ropetest::Point(w, "B", {0, 0});
    }
    RuntimeRope& rope = *made;
    w.Step();
    EXPECT_FALSE(chain.GetComponent<HingeJoint2D>()->enabled());
    EXPECT_EQ(rope.builder().LinkPool->Objects.size(), 50u);
    engine::Input::InjectKey(engine::KeyCode::C, true);
    engine::Input::InjectKey(engine::KeyCode::C, false);
    w.Step();
    GameObject* holder = rope.currentHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "Chains Holder");
    std::vector<int> counts;
    for (int f = 0; f < 9; ++f) {
        counts.push_back(holder->transform().childCount());
        w.Step();
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8}));
    engine::Input::InjectKey(engine::KeyCode::R, true);
    engine::Input::InjectKey(engine::KeyCode::R, false);
    w.Step(2);
    EXPECT_EQ(rope.currentHolder(), nullptr);
}

// The checks of key C, in order, each with its own warning and no rope.
TEST(ChainRope, RuntimeRopeChecksInOrder) {
    struct Case {
        bool a, b, chain, same;
        const char* warning;
    } cases[] = {
        {false, false, false, false, "PointA Isn't Assigned"},
        {true, false, false, false, "PointB Isn't Assigned"},
        {true, true, false, false, "Chain Object Isn't Assigned"},
        {true, true, true, true, "Same Object Is Assigned For Both PointA and PointB"},
    };
    for (const Case& c : cases) {
        engine::TestWorld w;
        GameObject& chain = ropetest::ChainObject();
        auto& rope = w.Create("Rope Maker").AddComponent<RuntimeRope>();
        GameObject& a = ropetest::Point(w, "A", {0, 3});
        GameObject& b = ropetest::Point(w, "B", {0, 0});
        if (c.a) rope.pointA = &a;
        if (c.b) rope.pointB = c.same ? &a : &b;
        if (c.chain) rope.chainObject = &chain;
        EXPECT_FALSE(rope.MakeRopes());
        ASSERT_FALSE(w.warnings().empty());
        EXPECT_EQ(w.warnings().back(), c.warning);
        EXPECT_EQ(rope.currentHolder(), nullptr);
    }
}

// Four points with connectEndPoints make four ropes, the last from the fourth point to the first.
TEST(ChainRope, PointsHolderJoinsEveryPairAndCloses) {
    engine::TestWorld w;
    GameObject& chain = ropetest::ChainObject();
    auto& rope = w.Create("Rope Maker").AddComponent<RuntimeRope>();
    rope.chainObject = &chain;
    auto& points = w.Create("Points");
    const Vec2 at[] = {{-2, 2}, {2, 2}, {2, -2}, {-2, -2}};
    for (int i = 0; i < 4; ++i)
        ropetest::Point(w, "P" + std::to_string(i), at[i]).transform().SetParent(&points.transform());
    rope.pointsHolder = &points;
    w.Step();
    ASSERT_TRUE(rope.MakeRopes());
    w.StepSeconds(0.5f);
    auto holders = [&] {
        std::vector<GameObject*> out;
        for (auto* g : w.scene().rootObjects())
            if (g->name() == "Chains Holder") out.push_back(g);
        return out;
    }();
    ASSERT_EQ(holders.size(), 4u);
    GameObject& last = *holders.back();
    EXPECT_LT(Vec2::Distance(last.transform().GetChild(0)->position().xy(), at[3]), 0.05f);
    auto* p0 = points.transform().GetChild(0);
    // The first point ties two ropes: its own distance joint and one added for the closing rope.
    int tied = 0;
    for (auto* j : p0->gameObject().GetComponents<DistanceJoint2D>())
        if (j->connectedBody) ++tied;
    EXPECT_EQ(tied, 2);
}
