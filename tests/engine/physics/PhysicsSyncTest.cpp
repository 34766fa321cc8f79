#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestKit.hpp"

// The world only synchronises what was touched and only works out the contacts someone listens to;
// these check that what scripts see is the same as if everything were looked at every step.

namespace engine {
namespace {

using testkit::Ball;
using testkit::ContactLog;
using testkit::Ground;
using testkit::StepPhysics;

// One line per callback received, in the order of delivery, shared by every recorder of a world.
std::vector<std::string> g_heard;

std::string Fmt(Vec2 v) {
    return std::to_string(v.x) + "," + std::to_string(v.y);
}

class Recorder : public Component {
public:
    void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter", o.gameObject().name()); }
    void OnTriggerStay2D(Collider2D& o) override { Add("TriggerStay", o.gameObject().name()); }
    void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit", o.gameObject().name()); }
    void OnCollisionEnter2D(Collision2D& c) override { AddC("CollisionEnter", c); }
    void OnCollisionStay2D(Collision2D& c) override { AddC("CollisionStay", c); }
    void OnCollisionExit2D(Collision2D& c) override { AddC("CollisionExit", c); }

private:
    void Add(const std::string& what, const std::string& other, const std::string& detail = "") {
        g_heard.push_back(gameObject().name() + " " + what + " " + other + detail);
    }
    void AddC(const std::string& what, const Collision2D& c) {
        std::string d = " v=" + Fmt(c.relativeVelocity);
        for (const ContactPoint2D& p : c.contacts)
            d += " p=" + Fmt(p.point) + " n=" + Fmt(p.normal) + " s=" + std::to_string(p.separation);
        Add(what, c.gameObject->name(), d);
    }
};

// Two piles of boxes and balls on a ground, a trigger zone they fall through, and a kinematic paddle
// sweeping the piles. `listens(i)` says which of the pieces carry a recorder.
void BuildPiles(TestWorld& w, const std::function<bool(int)>& listens) {
    Ground(w, 0, 40);
    auto& zone = w.Create("Zone");
    zone.transform().SetPosition(Vec2{-3, 2});
    auto& zb = zone.AddComponent<BoxCollider2D>();
    zb.SetSize({3, 1});
    zb.SetTrigger(true);
    for (int i = 0; i < 24; ++i) {
        auto& g = w.Create("Piece" + std::to_string(i));
        g.transform().SetPosition(Vec2{(i % 2 ? -3.f : 3.f) + (i / 2 % 3) * 0.6f, 1.f + (i / 6) * 0.7f});
        g.AddComponent<Rigidbody2D>();
        if (i % 3)
            g.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
        else
            g.AddComponent<CircleCollider2D>().SetRadius(0.25f);
        if (listens(i)) g.AddComponent<Recorder>();
    }
    auto& paddle = w.Create("Paddle");
    paddle.transform().SetPosition(Vec2{-8, 0.6f});
    auto& rb = paddle.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.SetVelocity({2, 0});
    paddle.AddComponent<BoxCollider2D>().SetSize({0.3f, 1});
}

std::vector<std::string> Heard(const std::function<bool(int)>& listens, int steps) {
    g_heard.clear();
    TestWorld w;
    BuildPiles(w, listens);
    StepPhysics(w, steps);
    return std::move(g_heard);
}

TEST(PhysicsSync, ListenersHearTheSameWhateverElseListens) {
    const auto all = Heard([](int) { return true; }, 200);
    ASSERT_GT(all.size(), 500u);
    struct Case {
        const char* name;
        std::function<bool(int)> listens;
    };
    const Case cases[] = {{"every third piece", [](int i) { return i % 3 == 0; }},
                          {"one piece", [](int i) { return i == 7; }},
                          {"every piece but one", [](int i) { return i != 7; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        for (const std::string& line : all) {
            const int piece = std::stoi(line.substr(5, line.find(' ') - 5));
            if (c.listens(piece)) expected.push_back(line);
        }
        EXPECT_EQ(Heard(c.listens, 200), expected);
    }
}

// Adds a recorder to another object the first time this one lands, after doing `first`.
class Adder : public Component {
public:
    GameObject* target = nullptr;
    std::function<void()> first;
    bool add = true;
    void OnCollisionEnter2D(Collision2D&) override {
        if (done_) return;
        done_ = true;
        if (first) first();
        if (add) target->AddComponent<Recorder>();
        g_heard.push_back("--");
    }

private:
    bool done_ = false;
};

// A ball resting on the ground hears its stay in the very step a script adds its recorder, with the
// points and velocity the step left, even when the script first moved it or removed another pair.
TEST(PhysicsSync, RecorderAddedDuringTheDispatchHearsThatStepsStay) {
    struct Case {
        const char* name;
        int action;  // 0 nothing, 1 teleport the resting ball, 2 remove a touching neighbour's collider
    };
    const Case cases[] = {{"just added", 0}, {"after a teleport", 1}, {"after a removed pair", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> runs[2];
        for (int fromStart = 0; fromStart < 2; ++fromStart) {
            g_heard.clear();
            TestWorld w;
            Ground(w, 0, 40);
            auto& resting = Ball(w, {0, 0.25f}, 0.25f, "Resting");
            auto& neighbour = Ball(w, {0.48f, 0.25f}, 0.25f, "Neighbour");
            StepPhysics(w, 20);
            auto& dropped = Ball(w, {4, 1.5f}, 0.25f, "Dropped");
            auto& adder = dropped.AddComponent<Adder>();
            adder.target = &resting;
            adder.add = !fromStart;
            adder.first = [&, action = c.action] {
                if (action == 1) resting.GetComponent<Rigidbody2D>()->SetPosition({0.1f, 0.3f});
                if (action == 2) neighbour.GetComponent<Collider2D>()->SetEnabled(false);
            };
            if (fromStart) resting.AddComponent<Recorder>();
            StepPhysics(w, 60);
            // From the landing on, both runs must hear the same.
            auto& h = g_heard;
            auto mark = std::find(h.begin(), h.end(), "--");
            ASSERT_NE(mark, h.end());
            runs[fromStart].assign(mark, h.end());
        }
        ASSERT_GT(runs[0].size(), 3u);
        EXPECT_EQ(runs[0][1].rfind("Resting CollisionStay Ground", 0), 0u) << runs[0][1];
        EXPECT_EQ(runs[0], runs[1]);
    }
}

// Transforms written by scripts between steps still reach the bodies; bodies that are not touched
// keep their transforms where Box2D has them, asleep or awake.
TEST(PhysicsSync, TransformsWrittenBetweenStepsStillTeleport) {
    TestWorld w;
    Ground(w, 0, 40);
    auto& ball = Ball(w, {0, 0.25f});
    auto* rb = ball.GetComponent<Rigidbody2D>();
    StepPhysics(w, 80);
    ASSERT_TRUE(rb->IsSleeping());
    // Asleep and moved by code: it wakes where it was put and falls back down.
    ball.transform().SetPosition(Vec2{2, 3});
    StepPhysics(w, 1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_NEAR(rb->position().x, 2.f, 1e-4f);
    EXPECT_GT(rb->position().y, 2.9f);
    StepPhysics(w, 80);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(ball.transform().position().xy(), rb->position());

    // Moved by a contact handler, after the step wrote the transforms: the next step takes it.
    struct Mover : Component {
        Transform* target = nullptr;
        bool done = false;
        void OnCollisionEnter2D(Collision2D&) override {
            if (!done) target->SetPosition(Vec2{-5, 4});
            done = true;
        }
    };
    auto& other = Ball(w, {6, 1}, 0.25f, "Other");
    other.AddComponent<Mover>().target = &ball.transform();
    while (!other.GetComponent<Mover>()->done)
        StepPhysics(w, 1);
    EXPECT_EQ(ball.transform().position().x, -5.f);
    StepPhysics(w, 1);
    EXPECT_NEAR(rb->position().x, -5.f, 1e-4f);
    EXPECT_GT(rb->position().y, 3.9f);

    // A parent moved by code carries a collider of its own static body along.
    auto& holder = w.Create("Holder");
    auto& shelf = w.Create("Shelf");
    shelf.transform().SetParent(&holder.transform());
    shelf.AddComponent<BoxCollider2D>().SetSize({2, 0.2f});
    StepPhysics(w, 1);
    holder.transform().SetPosition(Vec2{10, 5});
    StepPhysics(w, 1);
    EXPECT_TRUE(shelf.GetComponent<Collider2D>()->OverlapPoint({10, 5}));
    EXPECT_FALSE(shelf.GetComponent<Collider2D>()->OverlapPoint({0, 0}));
}

// Colliders and triggers that arrive between steps take part from the next step on.
TEST(PhysicsSync, CollidersAddedLaterTakePartAtTheNextStep) {
    TestWorld w;
    Ground(w, 0, 40);
    auto& faller = w.Create("Faller");
    faller.transform().SetPosition(Vec2{0, 3});
    auto& rb = faller.AddComponent<Rigidbody2D>();
    auto& log = faller.AddComponent<ContactLog>();
    StepPhysics(w, 10);
    faller.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    StepPhysics(w, 100);
    EXPECT_NEAR(rb.position().y, 0.25f, 0.02f);
    EXPECT_EQ(log.Count("CollisionEnter Ground"), 1);

    // A kinematic mover in a world with no trigger yet, then a trigger zone on its way.
    auto& mover = Ball(w, {-6, 3}, 0.25f, "Mover");
    auto* mrb = mover.GetComponent<Rigidbody2D>();
    mrb->SetBodyType(RigidbodyType2D::Kinematic);
    mrb->SetVelocity({5, 0});
    auto& moverLog = mover.AddComponent<ContactLog>();
    StepPhysics(w, 5);
    auto& zone = w.Create("Zone");
    zone.transform().SetPosition(Vec2{0, 3});
    auto& zb = zone.AddComponent<BoxCollider2D>();
    zb.SetSize({1, 1});
    zb.SetTrigger(true);
    StepPhysics(w, 80);
    EXPECT_EQ(moverLog.Count("TriggerEnter Zone"), 1);
    EXPECT_EQ(moverLog.Count("TriggerExit Zone"), 1);
}

}  // namespace
}  // namespace engine
