/*
 * Drives hinge, distance and spring joints in small worlds and compares where the bodies end up,
 * and what the joints report, with values worked out by hand. Joint settings are plain fields, so
 * a test writes them, steps the world and then reads the result. Automatic anchors and distances
 * are written back into the same fields, and several tests check when a hand-written value must
 * win over a measured one. Losing a body or disabling the joint shows in isBuilt() at once, while
 * building it again is checked after a step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.hpp"

namespace engine {
namespace {

using testkit::StepPhysics;

// A 2 x 0.2 bar centred at `at`, hinged at its left end.
struct Bar {
    GameObject* obj;
    Rigidbody2D* rb;
    HingeJoint2D* hinge;
};
Bar HingedBar(TestWorld& w, Vec2 at) {
    BuildBatch batch;
    auto& g = w.Create("Bar");
    g.transform().SetPosition(at);
    Bar b{&g, &g.AddComponent<Rigidbody2D>(), nullptr};
    g.AddComponent<BoxCollider2D>().SetSize({2, 0.2f});
    b.hinge = &g.AddComponent<HingeJoint2D>();
    // Anchors are in the body's own space: -1 is half the bar's width of 2, so the pin lies at
    // at.x - 1.
    b.hinge->anchor = {-1, 0};
    // The drag takes the energy out of the swing so that the bar comes to rest; a test that needs
    // an exact speed sets it back to 0.
    b.rb->SetAngularDrag(6);
    return b;
}

TEST(Joints, HingeSwingsDownAndLimitsBoundTheAngle) {
    struct Case {
        bool useLimits;
        JointAngleLimits2D limits;
        float settlesAt;
    };
    // Without limits the bar hangs straight down at -90. The third case gives the larger angle
    // first and still expects a stop at -45, so the order of the two limits must not matter.
    const Case cases[] = {{false, {}, -90}, {true, {-30, 30}, -30}, {true, {30, -45}, -45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settlesAt);
        TestWorld w;
        Bar b = HingedBar(w, {0, 0});
        b.hinge->useLimits = c.useLimits;
        b.hinge->limits = c.limits;
        float lowest = 0;
        for (int i = 0; i < 800; ++i) {
            StepPhysics(w, 1);
            // Tracked at every step because the final angle alone would not show a bar that broke
            // through its limit and came back. The check below allows 2 degrees of overshoot.
            lowest = std::min(lowest, b.hinge->jointAngle());
        }
        EXPECT_NEAR(b.hinge->jointAngle(), c.settlesAt, 1.f);
        EXPECT_NEAR(b.rb->rotation(), c.settlesAt, 1.f);
        if (c.useLimits) {
            EXPECT_GT(lowest, c.settlesAt - 2.f);
        }
        // The pin stays where it was made: the world point (-1, 0).
        const Vec2 pin = b.obj->transform().TransformPoint({-1, 0, 0}).xy();
        EXPECT_NEAR(pin.x, -1.f, 0.01f);
        EXPECT_NEAR(pin.y, 0.f, 0.01f);
    }
}

TEST(Joints, HingeMotorTurnsAtItsSpeed) {
    TestWorld w;
    Bar b = HingedBar(w, {0, 0});
    // With neither gravity nor drag, the motor is the one thing that sets the speed.
    b.rb->SetGravityScale(0);
    b.rb->SetAngularDrag(0);
    b.hinge->useMotor = true;
    b.hinge->motor = {90.f, 1000.f};
    // Fifty steps of 0.02 s make one second, so 90 degrees per second should also give an angle of
    // 90.
    StepPhysics(w, 50);
    EXPECT_NEAR(b.hinge->jointSpeed(), 90.f, 0.5f);
    EXPECT_NEAR(b.hinge->jointAngle(), 90.f, 2.f);
    b.hinge->motor.motorSpeed = -45;  // changed in place, no new joint
    StepPhysics(w, 10);
    EXPECT_NEAR(b.hinge->jointSpeed(), -45.f, 0.5f);
}

TEST(Joints, ChangingTheConnectedBodyRebuildsTheJoint) {
    TestWorld w;
    Bar b = HingedBar(w, {0, 0});
    auto& carrier = w.Create("Carrier");
    carrier.transform().SetPosition(Vec2{-1, 0});
    auto& crb = carrier.AddComponent<Rigidbody2D>();
    crb.SetBodyType(RigidbodyType2D::Kinematic);
    // This step builds the joint against the world first; without it the new connected body would
    // belong to the first build and no rebuild would be tested.
    StepPhysics(w, 1);
    // The carrier's origin is exactly on the pin at (-1, 0), which is why the automatic connected
    // anchor is expected to be (0, 0) in the carrier's space.
    b.hinge->connectedBody = &crb;
    crb.SetVelocity({0, 3});
    StepPhysics(w, 50);
    // The bar's pin now rides on the carrier, one second at 3 units per second up.
    const Vec2 pin = b.obj->transform().TransformPoint({-1, 0, 0}).xy();
    EXPECT_NEAR(pin.y, 3.f, 0.05f);
    EXPECT_NEAR(b.hinge->connectedAnchor.x, 0.f, 1e-3f);  // written back by auto-configuration
    EXPECT_NEAR(b.hinge->connectedAnchor.y, 0.f, 1e-3f);
}

TEST(Joints, JointsSurviveTheirBodiesGoingAndComingBack) {
    TestWorld w;
    Bar b = HingedBar(w, {0, 0});
    auto& other = w.Create("Other");
    auto& orb = other.AddComponent<Rigidbody2D>();
    orb.SetBodyType(RigidbodyType2D::Kinematic);
    b.hinge->connectedBody = &orb;
    StepPhysics(w, 1);
    ASSERT_TRUE(b.hinge->isBuilt());
    other.SetActive(false);  // Box2D drops the joint with the body
    EXPECT_FALSE(b.hinge->isBuilt());
    // Stepping must not bring the joint back while its connected body is inactive.
    StepPhysics(w, 5);
    EXPECT_FALSE(b.hinge->isBuilt());
    other.SetActive(true);
    StepPhysics(w, 1);
    EXPECT_TRUE(b.hinge->isBuilt());
    // The hinge still names the destroyed body here. It has to stay unbuilt rather than pin itself
    // to the world, which happens after connectedBody is set to null.
    DestroyImmediate(other);
    EXPECT_FALSE(b.hinge->isBuilt());
    StepPhysics(w, 5);
    EXPECT_FALSE(b.hinge->isBuilt());
    b.hinge->connectedBody = nullptr;  // back to the world
    StepPhysics(w, 1);
    EXPECT_TRUE(b.hinge->isBuilt());
    b.hinge->SetEnabled(false);
    EXPECT_FALSE(b.hinge->isBuilt());
    const float y = b.rb->position().y;
    // Twenty steps are 0.4 s, in which a fall from rest covers about 0.78, well beyond the 0.3
    // asked for.
    StepPhysics(w, 20);
    EXPECT_LT(b.rb->position().y, y - 0.3f);  // falls free
}

TEST(Joints, DistanceJointRigidRopeAndSetByHand) {
    struct Case {
        const char* name;
        bool maxOnly;
        bool autoDistance;
        float distance;
        float expect;  // final separation
    };
    // The ball starts 1 below the anchor. A rope of length 2 lets it drop until the rope is taut,
    // and one of 0.5 has to pull it up. The distance of 0 in the first case is not written to the
    // joint.
    const Case cases[] = {{"rigid at the made length", false, true, 0, 1.f},
                          {"rope hangs at its length", true, false, 2.f, 2.f},
                          {"rope shorter than the gap pulls in", true, false, 0.5f, 0.5f},
                          {"rigid set by hand", false, false, 1.5f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto& ball = testkit::Ball(w, {0, -1});
        auto& j = ball.AddComponent<DistanceJoint2D>();
        j.connectedAnchor = {0, 0};
        // Turned off before the first step, so that the anchor stays at the world origin and the
        // measured distance is 1 rather than 0.
        j.autoConfigureConnectedAnchor = false;
        j.autoConfigureDistance = c.autoDistance;
        j.maxDistanceOnly = c.maxOnly;
        if (!c.autoDistance) j.distance = c.distance;
        // Damps the bounce and swing, so that the separation has settled after 200 steps.
        ball.GetComponent<Rigidbody2D>()->SetDrag(2);
        StepPhysics(w, 200);
        EXPECT_NEAR(Vec2::Distance(ball.transform().position().xy(), {0, 0}), c.expect, 0.02f);
        if (c.autoDistance) {
            EXPECT_NEAR(j.distance, 1.f, 1e-4f);
        }
    }
}

// The rope ends: a measured joint is then given a hand-written length and a new body in one go.
TEST(Joints, HandWrittenDistanceSurvivesTheRebuild) {
    TestWorld w;
    auto& post = w.Create("Post");
    post.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& j = post.AddComponent<DistanceJoint2D>();
    j.autoConfigureConnectedAnchor = false;
    // The joint has to be built and measured once, so that the write below replaces a measured
    // value.
    StepPhysics(w, 1);
    auto& link = testkit::Ball(w, {1, 0}, 0.1f, "chain 1");
    // Written while autoConfigureDistance is still on. Measuring again at the rebuild would find
    // the link about 1 away, so keeping 0.01 shows that a changed value counts as written by hand.
    j.distance = 0.01f;
    j.connectedBody = link.GetComponent<Rigidbody2D>();
    StepPhysics(w, 100);
    EXPECT_TRUE(j.autoConfigureDistance);
    EXPECT_FLOAT_EQ(j.distance, 0.01f);
    EXPECT_NEAR(Vec2::Distance(link.transform().position().xy(), {0, 0}), 0.01f, 0.01f);
}

TEST(Joints, UntouchedAutoValuesAreMeasuredAgainOnRetarget) {
    TestWorld w;
    auto& post = w.Create("Post");
    post.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& j = post.AddComponent<SpringJoint2D>();
    auto& a = testkit::Ball(w, {1, 0}, 0.1f, "A");
    auto& b = testkit::Ball(w, {0, -2}, 0.1f, "B");
    for (GameObject* g : {&a, &b})
        g->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // The joint places the connected anchor on its own anchor at the origin. Seen from A at (1, 0)
    // that is (-1, 0), and seen from B at (0, -2) it is (0, 2).
    j.connectedBody = a.GetComponent<Rigidbody2D>();
    StepPhysics(w, 1);
    EXPECT_EQ(post.transform().position().xy(), (Vec2{0, 0}));  // two bodies without mass stay finite
    EXPECT_NEAR(j.distance, 0.f, 1e-5f);                        // auto anchor: placed where the own anchor is
    EXPECT_NEAR(j.connectedAnchor.x, -1.f, 1e-5f);
    j.connectedBody = b.GetComponent<Rigidbody2D>();
    StepPhysics(w, 1);
    EXPECT_NEAR(j.connectedAnchor.y, 2.f, 1e-5f);
    j.autoConfigureConnectedAnchor = false;
    // The anchor moves to B's centre, 2 away from the post. The distance still holds the value
    // last measured, so it is replaced, unlike a hand-written one.
    j.connectedAnchor = {0, 0};
    StepPhysics(w, 1);
    EXPECT_NEAR(j.distance, 2.f, 1e-4f);  // measured again between the new anchors
}

TEST(Joints, SpringStretchesUnderLoadAndRigidWithoutFrequency) {
    for (float frequency : {0.f, 1.5f}) {
        SCOPED_TRACE(frequency);
        TestWorld w;
        auto& ball = testkit::Ball(w, {0, -1});
        auto& s = ball.AddComponent<SpringJoint2D>();
        s.autoConfigureConnectedAnchor = false;
        s.connectedAnchor = {0, 0};
        s.frequency = frequency;
        // Critical damping lets the spring reach its rest length without ringing.
        s.dampingRatio = 1;
        StepPhysics(w, 300);
        const float length = Vec2::Distance(ball.transform().position().xy(), {0, 0});
        if (frequency == 0) {
            EXPECT_NEAR(length, 1.f, 0.01f);
        } else {
            // Static stretch g / omega^2 for a spring of frequency f.
            const float omega = 2 * kPi * frequency;
            // For 1.5 Hz omega is about 9.42, so the stretch is 9.81 / 88.8 = 0.11 and the length
            // 1.11. The mass cancels out because the stiffness is set through the frequency.
            EXPECT_NEAR(length, 1.f + 9.81f / (omega * omega), 0.03f);
        }
    }
}

// Links of 2 * half along x from the origin, each hinged to the previous one; both ends kinematic.
void BuildChain(TestWorld& w, int links, float half, std::vector<Rigidbody2D*>& bodies) {
    BuildBatch batch;
    for (int i = 0; i < links; ++i) {
        auto& link = w.Create("chain " + std::to_string(i + 1));
        link.transform().SetPosition(Vec2{i * 2 * half, 0});
        auto& rb = link.AddComponent<Rigidbody2D>();
        if (i == 0 || i == links - 1) rb.SetBodyType(RigidbodyType2D::Kinematic);
        link.AddComponent<BoxCollider2D>().SetSize({2 * half, 0.05f});
        if (i > 0) {
            auto& h = link.AddComponent<HingeJoint2D>();
            // The list must be empty on entry and is appended to after the joint is made, so
            // back() is the previous link.
            h.connectedBody = bodies.back();
            // The left end of this link, which is where the right end of the previous one lies.
            h.anchor = {-half, 0};
        }
        bodies.push_back(&rb);
    }
}

TEST(Joints, HingeChainHangsTogether) {
    TestWorld w;
    const int links = 30;
    const float half = 0.1f;
    std::vector<Rigidbody2D*> bodies;
    BuildChain(w, links, half, bodies);
    StepPhysics(w, 150);
    // It sags in the middle and every pin holds its two links together.
    EXPECT_LT(bodies[links / 2]->position().y, -0.3f);
    // The chain starts straight between fixed ends, so it can sag only if the pins give a little.
    // A sag of 0.3 over a span of 5.6 needs about 0.04 of extra length, under 0.002 per pin on
    // average, far below the 0.02 allowed here.
    for (int i = 1; i < links; ++i) {
        Vec2 a = bodies[i - 1]->transform().TransformPoint({half, 0, 0}).xy();
        Vec2 b = bodies[i]->transform().TransformPoint({-half, 0, 0}).xy();
        EXPECT_LT(Vec2::Distance(a, b), 0.02f) << "link " << i;
    }
}

}  // namespace
}  // namespace engine

namespace engine {

// A hinge enabled right after code moved both bodies works its anchors out where the objects are
// now, and anchors written by hand before that stay as written once the world steps.
TEST(Joints, HingeMadeAfterAMoveUsesTheNewPlacesAndKeepsHandAnchors) {
    TestWorld w;
    // Held by pointer so that the batch can end in the middle of the test, before the first step.
    BuildBatch* batch = new BuildBatch;
    auto& a = w.Create("A");
    auto& rbA = a.AddComponent<Rigidbody2D>();
    rbA.SetKinematic(true);
    auto& b = w.Create("B");
    // Nothing but the hinge can move B, so a drift in the last checks would come from the joint.
    b.AddComponent<Rigidbody2D>().SetGravityScale(0);
    auto& hinge = a.AddComponent<HingeJoint2D>();
    hinge.SetEnabled(false);
    delete batch;
    w.Step();
    // Both moved by code; no step has run since.
    a.transform().SetPosition(Vec3{5, 0, 0});
    b.transform().SetPosition(Vec3{6, 0, 0});
    hinge.autoConfigureConnectedAnchor = false;
    // With A at 5 and B at 6 the two anchors meet at x = 5.5, so a correct pin has nothing to
    // pull. A joint built from the places before the move would drag B away.
    hinge.anchor = {0.5f, 0};
    hinge.connectedAnchor = {-0.5f, 0};
    hinge.connectedBody = b.GetComponent<Rigidbody2D>();
    hinge.SetEnabled(true);
    testkit::StepPhysics(w, 25);
    EXPECT_EQ(hinge.anchor, (Vec2{0.5f, 0}));
    EXPECT_EQ(hinge.connectedAnchor, (Vec2{-0.5f, 0}));
    EXPECT_NEAR(b.transform().position().x, 6.f, 1e-3f) << "the pin holds B where it was put";
    EXPECT_NEAR(b.transform().position().y, 0.f, 1e-3f);
}

}  // namespace engine
