#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.hpp"

namespace engine {
namespace {

using testkit::StepPhysics;

// Turns the wheels by torque at each physics step, or locks them; never touches the body.
class WheelDriver : public Component {
public:
    std::vector<Rigidbody2D*> wheels;
    float torque = 2.f;  // N m per wheel, clockwise when positive (rolls right)
    bool locked = false;

protected:
    void FixedUpdate() override {
        for (Rigidbody2D* w : wheels) {
            w->SetFixedRotation(locked);
            if (locked) continue;
            w->SetAngularDrag(10);
            w->AddTorque(-torque);
        }
    }
};

struct Vehicle {
    Rigidbody2D* body = nullptr;
    WheelDriver* driver = nullptr;
    std::vector<WheelJoint2D*> joints;
};

Vehicle MakeVehicle(TestWorld& w, Vec2 at) {
    BuildBatch batch;
    auto& car = w.Create("Car");
    car.SetLayer(9);
    car.transform().SetPosition(at);
    Vehicle v;
    v.body = &car.AddComponent<Rigidbody2D>();
    v.body->SetMass(4);
    car.AddComponent<BoxCollider2D>().SetSize({2.f, 0.5f});
    v.driver = &car.AddComponent<WheelDriver>();
    for (float x : {-0.7f, 0.7f}) {
        // Wheels are children of the car, as in the vehicle templates.
        auto& wheel = w.Create("Wheel");
        wheel.SetLayer(9);
        wheel.transform().SetParent(&car.transform(), false);
        wheel.transform().SetLocalPosition({x, -0.45f, 0});
        auto& rb = wheel.AddComponent<Rigidbody2D>();
        auto& circle = wheel.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.3f);
        circle.SetSharedMaterial(PhysicsMaterial2D{0.9f, 0.f});
        auto& joint = car.AddComponent<WheelJoint2D>();
        joint.connectedBody = &rb;
        joint.anchor = {x, -0.45f};
        joint.suspension = {4.f, 0.7f, 90.f};
        v.driver->wheels.push_back(&rb);
        v.joints.push_back(&joint);
    }
    return v;
}

void MakeFlatGround(TestWorld& w) {
    auto& g = w.Create("Ground");
    g.SetLayer(8);
    std::vector<Vec2> path;
    for (float x = -10; x <= 200; x += 2)
        path.push_back({x, 0});
    BuildGroundFromPath(g, path);
}

// Mean x velocity of the body over `seconds`.
float MeanSpeed(TestWorld& w, Rigidbody2D& body, float seconds) {
    const float x0 = body.position().x;
    const int steps = static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f);
    StepPhysics(w, steps);
    return (body.position().x - x0) / (steps * Time::fixedDeltaTime());
}

TEST(Vehicle, TorqueDrivenCarReachesSteadySpeedBrakesByLockingAndHoldsWhenKinematic) {
    TestWorld w;
    MakeFlatGround(w);
    Vehicle v = MakeVehicle(w, {0, 0.9f});
    w.Step();
    ASSERT_TRUE(v.joints[0]->isBuilt());
    ASSERT_TRUE(v.joints[1]->isBuilt());

    StepPhysics(w, 300);  // 6 s to get going
    const float s1 = MeanSpeed(w, *v.body, 1.f);
    const float s2 = MeanSpeed(w, *v.body, 1.f);
    EXPECT_GT(s1, 0.5f) << "the wheels' torque must roll the car to the right";
    EXPECT_NEAR(s2, s1, 0.03f * s1) << "speed should have settled";
    // It rides on the chain, neither sunk through it nor thrown off.
    EXPECT_GT(v.body->position().y, 0.4f);
    EXPECT_LT(v.body->position().y, 1.2f);
    EXPECT_LT(std::fabs(v.body->rotation()), 10.f);

    v.driver->locked = true;
    StepPhysics(w, 150);
    EXPECT_LT(std::fabs(v.body->velocity().x), 0.02f) << "locked wheels should brake the car to a stop";
    for (Rigidbody2D* wheel : v.driver->wheels)
        EXPECT_TRUE(wheel->fixedRotation());
    const float stoppedAt = v.body->position().x;
    StepPhysics(w, 50);
    EXPECT_NEAR(v.body->position().x, stoppedAt, 0.01f);

    v.body->SetBodyType(RigidbodyType2D::Kinematic);
    v.body->SetVelocity({});
    v.body->SetAngularVelocity(0);
    const Vec2 held = v.body->position();
    const float heldRot = v.body->rotation();
    v.driver->locked = false;  // wheels spin again, but the body is the program's now
    StepPhysics(w, 100);
    EXPECT_EQ(v.body->position(), held);
    EXPECT_EQ(v.body->rotation(), heldRot);
    EXPECT_EQ(v.body->transform().position().xy(), held);
}

// Box2D turns a body by at most a quarter turn per step: 4500 degrees per second at 0.02 s.
TEST(Vehicle, WheelSpinIsCappedPerStep) {
    TestWorld w;
    auto& wheel = testkit::Ball(w, {0, 0}, 0.3f, "Wheel");
    auto* rb = wheel.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    for (int i = 0; i < 50; ++i) {
        rb->AddTorque(-1000);
        StepPhysics(w, 1);
        EXPECT_GE(rb->angularVelocity(), -4500.5f);
    }
    EXPECT_NEAR(rb->angularVelocity(), -4500.f, 1.f);
}

TEST(Vehicle, WheelJointMotorDrivesTheWheel) {
    TestWorld w;
    MakeFlatGround(w);
    Vehicle v = MakeVehicle(w, {0, 0.9f});
    for (WheelJoint2D* j : v.joints) {
        j->useMotor = true;
        j->motor = {-360.f, 50.f};  // one turn a second, clockwise: rolls right
    }
    StepPhysics(w, 200);
    for (WheelJoint2D* j : v.joints)
        EXPECT_NEAR(j->jointSpeed(), -360.f, 5.f);
    // Rolling without slipping: one circumference (2 pi 0.3) per second.
    EXPECT_NEAR(v.body->velocity().x, 2 * kPi * 0.3f, 0.05f);
}

TEST(Vehicle, GroundPathHoldsBodiesFromAboveOnly) {
    TestWorld w;
    auto& g = w.Create("Ground");
    BuildGroundFromPath(g, {{-5, 0}, {0, 0}, {5, 0}});
    auto& above = testkit::Ball(w, {0, 1});
    auto& below = testkit::Ball(w, {1, -1});
    below.GetComponent<Rigidbody2D>()->SetGravityScale(-1);  // rises into the line from below
    StepPhysics(w, 100);
    EXPECT_NEAR(above.transform().position().y, 0.25f, 0.02f);
    EXPECT_GT(below.transform().position().y, 1.f);
}

}  // namespace
}  // namespace engine
