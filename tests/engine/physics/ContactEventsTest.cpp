/*
 * Checks the callbacks components get when colliders begin, keep and stop touching, both as
 * triggers and as collisions. A test places objects in a TestWorld, attaches recording components,
 * steps the physics and compares what was recorded, often clearing the log first so that only the
 * events after one change remain. The rule held to is one enter, a stay for each later step and
 * one exit, even when a side is removed, disabled or changed midway. Some tests also read the
 * engine's own pair list through ImplOf, which must be empty once nothing touches. A recorder has
 * to be attached before the steps whose events it is to see.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestKit.hpp"
#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {
namespace {

using testkit::Ball;
using testkit::ContactLog;
using testkit::Ground;
using testkit::StepPhysics;

// The zone is centred on the given point and gets no Rigidbody2D, so it stays put unless a test
// adds a body itself.
GameObject& TriggerZone(TestWorld& w, Vec2 at, Vec2 size, std::string name = "Zone") {
    auto& z = w.Create(std::move(name));
    z.transform().SetPosition(at);
    auto& box = z.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
    return z;
}

// A ball resting inside a trigger zone, weightless so it stays there.
struct Resting {
    // These are plain pointers to things created in the world. A log goes away with its object, so
    // after a removal only the survivor's log may be read.
    GameObject* zone;
    GameObject* ball;
    ContactLog* zoneLog;
    ContactLog* ballLog;
};
// Runs no step, so the enter is still to come. The logs are attached here, before the first step,
// and therefore record it.
Resting BallInZone(TestWorld& w) {
    Resting r;
    r.zone = &TriggerZone(w, {0, 0}, {2, 2});
    r.ball = &Ball(w, {0, 0});
    r.ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    r.zoneLog = &r.zone->AddComponent<ContactLog>();
    r.ballLog = &r.ball->AddComponent<ContactLog>();
    return r;
}

TEST(Contacts, TriggerCrossingGivesEnterStaysExitAfterTheStep) {
    TestWorld w;
    TriggerZone(w, {0, 0}, {4, 1});
    auto& ball = Ball(w, {0, 2});
    auto& log = ball.AddComponent<ContactLog>();
    bool transformFollowedBody = true;
    // Runs a function supplied by the test from inside the enter callback. fn must be set before
    // the first step that can report an enter, since calling an empty std::function throws.
    struct Probe : Component {
        std::function<void()> fn;
        void OnTriggerEnter2D(Collider2D&) override { fn(); }
    };
    auto& probe = ball.AddComponent<Probe>();
    GameObject* spawned = nullptr;
    probe.fn = [&] {
        auto* rb = ball.GetComponent<Rigidbody2D>();
        // Compared inside the handler, because the point is that the transform already matches the
        // body when events are handed out, not merely some time later.
        transformFollowedBody = rb->position() == ball.transform().position().xy();
        // Creating a body is refused while Box2D steps; a handler after the step can.
        spawned = &w.Create("Spawned");
        spawned->AddComponent<Rigidbody2D>();
    };
    StepPhysics(w, 150);
    ASSERT_GE(log.events.size(), 3u);
    EXPECT_EQ(log.events.front(), "TriggerEnter Zone");
    EXPECT_EQ(log.events.back(), "TriggerExit Zone");
    EXPECT_EQ(log.Count("TriggerEnter Zone"), 1);
    EXPECT_EQ(log.Count("TriggerExit Zone"), 1);
    // With one enter in front and one exit at the back, every event between them has to be a stay.
    EXPECT_EQ(log.Count("TriggerStay Zone"), static_cast<int>(log.events.size()) - 2);
    for (bool stepping : log.steppingSeen)
        EXPECT_FALSE(stepping);
    EXPECT_TRUE(transformFollowedBody);
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(engine::detail::BodyOf(*spawned->GetComponent<Rigidbody2D>()), nullptr);
}

TEST(Contacts, OrderWithinOneStepIsEnterThenStayThenExit) {
    TestWorld w;
    // Ball A already inside zone 1 (stays); ball B falls into zone 2 (enters) out of zone 3 (exits).
    TriggerZone(w, {-5, 0}, {2, 2}, "One");
    auto& a = Ball(w, {-5, 0}, 0.25f, "A");
    a.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    TriggerZone(w, {5, 0}, {2, 0.5f}, "Two");
    TriggerZone(w, {5, 0.75f}, {2, 0.5f}, "Three");
    auto& b = Ball(w, {5, 0.76f}, 0.2f, "B");
    // At 0.02 s a step B drops about 0.6 at a time. From y = 0.76 it spans 0.56 to 0.96, inside
    // Three only; at about 0.16 it spans -0.04 to 0.36, touching Two and clear of Three. One step
    // can therefore hold both the enter and the exit.
    b.GetComponent<Rigidbody2D>()->SetVelocity({0, -30});
    // Both Tap components write to this one list. Separate logs for A and B could not show the
    // order of events across the two objects.
    std::vector<std::string> order;
    struct Tap : Component {
        std::vector<std::string>* out = nullptr;
        void OnTriggerEnter2D(Collider2D& o) override { out->push_back("enter " + o.gameObject().name()); }
        void OnTriggerStay2D(Collider2D& o) override { out->push_back("stay " + o.gameObject().name()); }
        void OnTriggerExit2D(Collider2D& o) override { out->push_back("exit " + o.gameObject().name()); }
    };
    StepPhysics(w, 1);
    // The step above runs before the taps exist, so that A's first contact with One is over and
    // only its stays are recorded.
    a.AddComponent<Tap>().out = &order;
    b.AddComponent<Tap>().out = &order;
    // Find the step where B leaves "Three" and enters "Two".
    for (int i = 0; i < 10; ++i) {
        // Emptied before each step, so that when the loop stops the list holds the events of a
        // single step.
        order.clear();
        StepPhysics(w, 1);
        if (std::find(order.begin(), order.end(), "exit Three") != order.end()) break;
    }
    // Gives the index of the first match, or the list size when there is none. The asserts below
    // rely on that: an index below the size means the event is present.
    auto pos = [&](const std::string& s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
    ASSERT_LT(pos("exit Three"), static_cast<long>(order.size()));
    ASSERT_LT(pos("enter Two"), static_cast<long>(order.size()));
    ASSERT_LT(pos("stay One"), static_cast<long>(order.size()));
    EXPECT_LT(pos("enter Two"), pos("stay One"));
    EXPECT_LT(pos("stay One"), pos("exit Three"));
}

TEST(Contacts, SleepingBodyStillGetsStayEveryStep) {
    TestWorld w;
    Ground(w);
    auto& box = w.Create("Crate");
    box.transform().SetPosition(Vec2{0, 0.5f});
    auto& rb = box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>();
    auto& log = box.AddComponent<ContactLog>();
    // Stops as soon as the crate sleeps, with 400 steps as the limit. The assert after the loop
    // tells the two endings apart.
    for (int i = 0; i < 400 && !rb.IsSleeping(); ++i)
        StepPhysics(w, 1);
    ASSERT_TRUE(rb.IsSleeping());
    log.Clear();
    // Box2D does not update the contacts of a sleeping body, yet ten steps must still give ten
    // stays. The last check makes sure that reporting them does not wake the body.
    StepPhysics(w, 10);
    EXPECT_EQ(log.Count("CollisionStay Ground"), 10);
    EXPECT_EQ(log.events.size(), 10u);
    EXPECT_TRUE(rb.IsSleeping());
}

// Every way a trigger can go away gives the survivor exactly one exit, and no stays after it.
TEST(Contacts, SurvivorGetsOneExitWhenTheOtherSideGoes) {
    struct Case {
        const char* name;
        // Chooses which object is passed to remove, and with it which log is read afterwards and
        // which name is expected in the events.
        bool removeZone;  // else the ball goes
        std::function<void(TestWorld&, GameObject&)> remove;
    };
    const Case cases[] = {
        {"disable zone collider", true,
         [](TestWorld&, GameObject& g) { g.GetComponent<Collider2D>()->SetEnabled(false); }},
        {"deactivate zone", true, [](TestWorld&, GameObject& g) { g.SetActive(false); }},
        {"destroy zone", true,
         [](TestWorld& w, GameObject& g) {
             // Destroy only marks the object for removal, so a frame is run to carry it out. The
             // cases using DestroyImmediate need no such frame.
             Destroy(g);
             w.Step();
         }},
        {"destroy zone at once", true, [](TestWorld&, GameObject& g) { DestroyImmediate(g); }},
        {"destroy zone collider", true,
         [](TestWorld& w, GameObject& g) {
             Destroy(*g.GetComponent<Collider2D>());
             w.Step();
         }},
        {"deactivate ball", false, [](TestWorld&, GameObject& g) { g.SetActive(false); }},
        {"disable ball body", false,
         [](TestWorld&, GameObject& g) { g.GetComponent<Rigidbody2D>()->SetSimulated(false); }},
        {"destroy ball at once", false, [](TestWorld&, GameObject& g) { DestroyImmediate(g); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Resting r = BallInZone(w);
        StepPhysics(w, 3);
        ContactLog* survivor = c.removeZone ? r.ballLog : r.zoneLog;
        const std::string other = c.removeZone ? "Zone" : "Ball";
        ASSERT_EQ(survivor->Count("TriggerEnter " + other), 1);
        // The enter is already checked, so it is dropped here. An enter found later would mean the
        // pair had been started again.
        survivor->Clear();
        c.remove(w, c.removeZone ? *r.zone : *r.ball);
        StepPhysics(w, 3);
        // A deferred destroy lets the frame's step report one more stay before the exit.
        EXPECT_EQ(survivor->Count("TriggerExit " + other), 1);
        EXPECT_EQ(survivor->Count("TriggerEnter " + other), 0);
        ASSERT_FALSE(survivor->events.empty());
        EXPECT_EQ(survivor->events.back(), "TriggerExit " + other);
        // The pair record itself must be gone too. A leftover entry could produce events for an
        // object that no longer exists.
        EXPECT_TRUE(engine::detail::ImplOf(testkit::WorldOf(w)).pairs.empty());
    }
}

TEST(Contacts, ReenabledTriggerEntersAgain) {
    TestWorld w;
    Resting r = BallInZone(w);
    StepPhysics(w, 2);
    auto* zone = r.zone->GetComponent<Collider2D>();
    zone->SetEnabled(false);
    StepPhysics(w, 2);
    // Drops the first enter and the exit caused by disabling. The two steps after enabling must
    // then give a new enter and one stay, not a continued row of stays.
    r.ballLog->Clear();
    zone->SetEnabled(true);
    StepPhysics(w, 2);
    EXPECT_EQ(r.ballLog->events, (std::vector<std::string>{"TriggerEnter Zone", "TriggerStay Zone"}));
}

// Handlers may remove either side while events are being handed out.
TEST(Contacts, HandlersThatRemoveObjectsDuringDispatchLeaveNoStalePairs) {
    enum class Act { DestroyOtherNow, DestroyOtherLater, DeactivateOther, DeactivateSelf, DestroySelfNow };
    for (Act act : {Act::DestroyOtherNow, Act::DestroyOtherLater, Act::DeactivateOther, Act::DeactivateSelf,
                    Act::DestroySelfNow}) {
        SCOPED_TRACE(static_cast<int>(act));
        TestWorld w;
        auto& zone = TriggerZone(w, {0, 0}, {6, 1});
        struct Remover : Component {
            Act act;
            bool armed = true;
            // Points to a counter outside the component, because one of the acts destroys the
            // component and the count must outlive it. For the same reason the count goes up
            // before the act.
            int* calls = nullptr;
            void OnTriggerEnter2D(Collider2D& other) override {
                if (!armed) return;
                ++*calls;
                switch (act) {
                    case Act::DestroyOtherNow:
                        DestroyImmediate(other.gameObject());
                        break;
                    case Act::DestroyOtherLater:
                        Destroy(other.gameObject());
                        break;
                    case Act::DeactivateOther:
                        other.gameObject().SetActive(false);
                        break;
                    case Act::DeactivateSelf:
                        gameObject().SetActive(false);
                        break;
                    case Act::DestroySelfNow:
                        // Destroys the component whose method is running, so no member may be
                        // touched after this call. Nothing follows the switch.
                        DestroyImmediate(gameObject());
                        break;
                }
            }
        };
        int calls = 0;
        auto& remover = zone.AddComponent<Remover>();
        remover.act = act;
        remover.calls = &calls;
        auto& after = zone.AddComponent<ContactLog>();  // runs after the remover on the same object
        // In the case that destroys the zone, the plain references remover and after dangle. The
        // Ref turns false then, so it is tested before the log is read; other uses of the two
        // references are guarded by selfGone.
        Ref<ContactLog> afterRef(&after);
        // Three balls reach the zone in the same step; the remover acts on each enter.
        std::vector<ContactLog*> ballLogs;
        // The zone's top is at y = 0.5 and each ball's lowest point at 0.8 - 0.25 = 0.55. Equal
        // heights make all three enter together, so two enters are still waiting when the first
        // handler acts.
        for (float x : {-2.f, 0.f, 2.f})
            ballLogs.push_back(&Ball(w, {x, 0.8f}, 0.25f).AddComponent<ContactLog>());
        StepPhysics(w, 60);
        const bool selfGone = act == Act::DeactivateSelf || act == Act::DestroySelfNow;
        if (selfGone) {
            // The enters of the other two balls were pending when the zone went away and must not
            // be delivered to it.
            EXPECT_EQ(calls, 1);
            // Nothing reaches the zone's object once it is gone or inactive.
            if (afterRef) {
                EXPECT_TRUE(afterRef->events.empty());
            }
        } else {
            EXPECT_EQ(calls, 3);
            // rfind with position 0 matches only at the start of the string, so npos means the
            // event is not a stay.
            for (auto& e : after.events)
                EXPECT_EQ(e.rfind("TriggerStay", 0), std::string::npos) << "stay for a removed ball: " << e;
        }
        EXPECT_TRUE(engine::detail::ImplOf(testkit::WorldOf(w)).pairs.empty());
        // The world still works: a new ball entering is reported to it.
        if (!selfGone) remover.armed = false;
        auto& late = Ball(w, {0, 0.8f}, 0.25f, "Late");
        auto& lateLog = late.AddComponent<ContactLog>();
        StepPhysics(w, 20);
        if (!selfGone) {
            EXPECT_EQ(lateLog.Count("TriggerEnter Zone"), 1);
        }
    }
}

TEST(Contacts, RadiusChangeInPlaceKeepsThePairAndTheMass) {
    TestWorld w;
    Resting r = BallInZone(w);
    auto* rb = r.ball->GetComponent<Rigidbody2D>();
    rb->SetUseAutoMass(true);
    // Read before the radius changes. The same mass is expected at the end, although the circle's
    // area has by then grown by (0.45 / 0.25) squared, about 3.24 times.
    const float mass = rb->mass();
    StepPhysics(w, 2);
    r.ballLog->Clear();
    auto* circle = r.ball->GetComponent<CircleCollider2D>();
    for (int i = 0; i < 10; ++i) {
        circle->SetRadius(0.25f + 0.02f * static_cast<float>(i + 1));
        StepPhysics(w, 1);
    }
    EXPECT_EQ(r.ballLog->Count("TriggerStay Zone"), 10);
    EXPECT_EQ(r.ballLog->events.size(), 10u);
    EXPECT_FLOAT_EQ(rb->mass(), mass);
    EXPECT_NEAR(circle->bounds().w, 2 * 0.45f, 1e-4f);
    // The bigger circle now reaches a zone it did not touch before.
    auto& far = TriggerZone(w, {0.5f, 0}, {0.2f, 0.2f}, "Far");
    StepPhysics(w, 1);
    EXPECT_EQ(r.ballLog->Count("TriggerEnter Far"), 1);
    (void)far;
}

TEST(Contacts, SwitchingTriggerAtRunTimeTurnsOverlapIntoCollision) {
    TestWorld w;
    Ground(w);
    auto& ball = Ball(w, {0, 0.2f});
    auto* circle = ball.GetComponent<Collider2D>();
    circle->SetTrigger(true);
    auto& log = ball.AddComponent<ContactLog>();
    StepPhysics(w, 1);
    // The ground is not a trigger itself; one trigger among the two colliders is enough for
    // trigger events.
    EXPECT_EQ(log.Count("TriggerEnter Ground"), 1);
    circle->SetTrigger(false);
    // At y = 0.2 the ball was 0.05 deep in the ground. Now it starts 0.01 above it and touches
    // down as a solid collider within the next two steps.
    ball.transform().SetPosition(Vec2{0, 0.26f});
    StepPhysics(w, 2);
    EXPECT_EQ(log.Count("TriggerExit Ground"), 1);
    EXPECT_EQ(log.Count("CollisionEnter Ground"), 1);
}

TEST(Contacts, CollisionCarriesOtherSideVelocityAndUpwardNormal) {
    TestWorld w;
    Ground(w);
    // The collider sits on a child of the body: the child's object gets the callbacks.
    BuildBatch batch;
    auto& body = w.Create("Body");
    body.transform().SetPosition(Vec2{0, 3});
    body.AddComponent<Rigidbody2D>();
    auto& foot = w.Create("Foot");
    foot.transform().SetParent(&body.transform(), false);
    foot.transform().SetLocalPosition({0.5f, -0.5f, 0});
    foot.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    auto& footLog = foot.AddComponent<ContactLog>();
    auto& bodyLog = body.AddComponent<ContactLog>();
    auto& groundLog = w.scene().Find("Ground")->AddComponent<ContactLog>();
    // Calling the destructor by hand ends the batch at this point instead of at the end of the
    // test. The object built in the same storage is the one the automatic destructor then
    // destroys.
    batch.~BuildBatch();
    new (&batch) BuildBatch;
    StepPhysics(w, 100);
    ASSERT_FALSE(footLog.collisions.empty());
    ASSERT_EQ(footLog.events.front(), "CollisionEnter Ground");
    const Collision2D& c = footLog.collisions.front();
    EXPECT_EQ(c.gameObject->name(), "Ground");
    EXPECT_EQ(c.rigidbody, nullptr);
    // otherCollider is the receiver's own collider, here the foot, while gameObject and rigidbody
    // describe the side that was hit. The ground has no body, hence the null above.
    EXPECT_EQ(&c.otherCollider->gameObject(), &foot);
    // The sign is the receiver's velocity minus that of the other side: negative for the falling
    // foot, positive in the ground's record below. The normal flips in the same way and points
    // towards the receiver.
    EXPECT_LT(c.relativeVelocity.y, -4.f);  // fell about 2 units
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(c.contacts[0].point.y, 0.f, 0.05f);
    EXPECT_TRUE(bodyLog.events.empty());
    ASSERT_FALSE(groundLog.collisions.empty());
    // The ground touched a collider on the child, but is given the body on the parent that moves
    // it.
    EXPECT_EQ(groundLog.collisions.front().rigidbody, body.GetComponent<Rigidbody2D>());
    EXPECT_GT(groundLog.collisions.front().relativeVelocity.y, 4.f);
    EXPECT_NEAR(groundLog.collisions.front().contacts[0].normal.y, -1.f, 1e-3f);
}

TEST(Contacts, DisabledComponentsAreCalledInactiveObjectsAreNot) {
    TestWorld w;
    Resting r = BallInZone(w);
    // Disabling the log component does not silence it: the enter is still expected. Only an
    // inactive object, tested further down, stops the callbacks.
    r.ballLog->SetEnabled(false);
    StepPhysics(w, 1);
    EXPECT_EQ(r.ballLog->events, std::vector<std::string>{"TriggerEnter Zone"});
    // A child holding the collider, under an inactive parent, hears nothing.
    auto& holder = w.Create("Holder");
    auto& probe = Ball(w, {0, 0.1f}, 0.2f, "Probe");
    probe.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    auto& probeLog = probe.AddComponent<ContactLog>();
    StepPhysics(w, 1);
    ASSERT_EQ(probeLog.Count("TriggerEnter Zone"), 1);
    probe.transform().SetParent(&holder.transform());
    holder.SetActive(false);
    // Cleared after the deactivation, so the check covers just the steps that follow. The zone is
    // still active and must have received its exit.
    probeLog.Clear();
    StepPhysics(w, 3);
    EXPECT_TRUE(probeLog.events.empty());
    EXPECT_EQ(r.zoneLog->Count("TriggerExit Probe"), 1);
}

TEST(Contacts, SensorsDetectSensors) {
    TestWorld w;
    TriggerZone(w, {0, 0}, {2, 2});
    auto& ball = Ball(w, {0, 0});
    ball.GetComponent<Collider2D>()->SetTrigger(true);
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    auto& log = ball.AddComponent<ContactLog>();
    StepPhysics(w, 2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"TriggerEnter Zone", "TriggerStay Zone"}));
    EXPECT_EQ(ball.GetComponent<Rigidbody2D>()->mass(), 1.f);
}

TEST(Contacts, BodyTypeSwitchKeepsTouchingPairs) {
    TestWorld w;
    Resting r = BallInZone(w);
    auto& zoneBody = r.zone->AddComponent<Rigidbody2D>();
    // Without this the zone would fall away from the ball, because its new body is dynamic by
    // default. It also remains the dynamic side of the pair while the ball is kinematic.
    zoneBody.SetGravityScale(0);
    StepPhysics(w, 2);
    r.ballLog->Clear();
    auto* rb = r.ball->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    StepPhysics(w, 1);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    StepPhysics(w, 1);
    EXPECT_EQ(r.ballLog->events, (std::vector<std::string>{"TriggerStay Zone", "TriggerStay Zone"}));
}

TEST(Contacts, CollisionEndsWhenNeitherBodyIsDynamic) {
    TestWorld w;
    Ground(w);
    auto& crate = w.Create("Crate");
    crate.transform().SetPosition(Vec2{0, 0.5f});
    auto& rb = crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>();
    auto& log = crate.AddComponent<ContactLog>();
    StepPhysics(w, 5);
    ASSERT_EQ(log.Count("CollisionEnter Ground"), 1);
    log.Clear();
    // Leaves a kinematic crate on a static ground. The two steps must give a single exit and no
    // stay, although the crate has not moved away.
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    StepPhysics(w, 2);
    EXPECT_EQ(log.events, std::vector<std::string>{"CollisionExit Ground"});
}

TEST(Contacts, IgnoredLayersPassThroughAndExit) {
    TestWorld w;
    Ground(w, 0, 40, 8);
    auto& ball = Ball(w, {0, 0.25f});
    ball.SetLayer(9);
    auto& log = ball.AddComponent<ContactLog>();
    StepPhysics(w, 20);
    ASSERT_EQ(log.Count("CollisionEnter Ground"), 1);
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since the rule holds for the pair in either order.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    StepPhysics(w, 30);
    EXPECT_EQ(log.Count("CollisionExit Ground"), 1);
    EXPECT_LT(ball.transform().position().y, -0.5f);
    Physics2D::ResetLayerCollisions();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Box2D pairs nothing without a dynamic body; triggers still see kinematic bodies pass.
TEST(Contacts, KinematicBodiesCrossingTriggersReportEnterAndExit) {
    // In each case at least one side is a trigger and neither has a dynamic body. The flags vary
    // which side is the trigger and whether the zone has a body of its own.
    struct Case {
        const char* name;
        bool moverIsTrigger;
        bool zoneIsTrigger;
        bool zoneKinematic;
    };
    const Case cases[] = {{"kinematic collider through a static trigger", false, true, false},
                          {"kinematic trigger over a static collider", true, false, false},
                          {"kinematic trigger through a kinematic trigger", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto& zone = w.Create("Zone");
        auto& zoneBox = zone.AddComponent<BoxCollider2D>();
        zoneBox.SetTrigger(c.zoneIsTrigger);
        if (c.zoneKinematic) zone.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        auto& mover = Ball(w, {-3, 0}, 0.25f, "Plane");
        auto* rb = mover.GetComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity({5, 0});
        mover.GetComponent<Collider2D>()->SetTrigger(c.moverIsTrigger);
        auto& log = mover.AddComponent<ContactLog>();
        auto& zoneLog = zone.AddComponent<ContactLog>();
        // 60 steps * 0.02 s * 5 units/s takes the mover from x = -3 to x = 3, past the zone at the
        // origin.
        StepPhysics(w, 60);  // 6 units: in and out again
        ASSERT_GE(log.events.size(), 3u);
        EXPECT_EQ(log.events.front(), "TriggerEnter Zone");
        EXPECT_EQ(log.events.back(), "TriggerExit Zone");
        EXPECT_EQ(log.Count("TriggerStay Zone"), static_cast<int>(log.events.size()) - 2);
        EXPECT_EQ(zoneLog.Count("TriggerEnter Plane"), 1);
        EXPECT_EQ(zoneLog.Count("TriggerExit Plane"), 1);
        // Stopping inside and disabling the zone ends the pair at once.
        rb->SetPosition({0, 0});
        rb->SetVelocity({});
        StepPhysics(w, 2);
        log.Clear();
        zoneBox.SetEnabled(false);
        // No step runs between disabling the zone and this check, so the exit has to be delivered
        // from within SetEnabled itself.
        EXPECT_EQ(log.events, std::vector<std::string>{"TriggerExit Zone"});
        EXPECT_TRUE(engine::detail::ImplOf(testkit::WorldOf(w)).pairs.empty());
    }
}

}  // namespace
}  // namespace engine
