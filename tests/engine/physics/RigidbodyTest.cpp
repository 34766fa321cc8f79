/*
 * Checks rigid bodies from the script side: mass and centre of mass, forces, angles, body types,
 * sleep, and how transforms and bodies follow each other. Most tests start from a weightless
 * crate, change something, run a known number of 0.02 s steps and compare with a value worked out
 * by hand. Some read the result before any step as well, because changes such as deactivating an
 * object or removing its body must show at once. The last test carries a body and its hinge across
 * a scene load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestKit.hpp"

namespace engine {
namespace {

using testkit::StepPhysics;

// Gravity is off, so the crate stays where it is put unless a test pushes it; tests that need a
// fall set the scale back to 1.
GameObject& Crate(TestWorld& w, Vec2 at, std::string name = "Crate") {
    BuildBatch batch;
    auto& g = w.Create(std::move(name));
    g.transform().SetPosition(at);
    g.AddComponent<Rigidbody2D>().SetGravityScale(0);
    g.AddComponent<BoxCollider2D>();
    return g;
}

TEST(Rigidbody, CenterOfMassOverrideSurvivesEveryFixtureAndMassChange) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> change;
    };
    // Box2D works out mass data again when fixtures, type or rotation lock change, which would
    // replace the override with a computed centre. Every case triggers such a change or sets the
    // mass itself.
    const Case cases[] = {
        {"add a collider",
         [](GameObject& g) {
             g.AddComponent<CircleCollider2D>().SetOffset({-2, 0});
         }},
        {"add a child collider",
         [](GameObject& g) {
             auto& child = GameObject::Create("Child");
             // The child has no Rigidbody2D of its own, so its collider counts towards the crate's
             // body, far off centre at y = 3.
             child.transform().SetParent(&g.transform(), false);
             child.transform().SetLocalPosition({0, 3, 0});
             child.AddComponent<BoxCollider2D>();
         }},
        {"resize the box",
         [](GameObject& g) {
             g.GetComponent<BoxCollider2D>()->SetSize({4, 1});
         }},
        {"remove the collider", [](GameObject& g) { DestroyImmediate(*g.GetComponent<BoxCollider2D>()); }},
        {"lock rotation", [](GameObject& g) { g.GetComponent<Rigidbody2D>()->SetFixedRotation(true); }},
        {"switch type and back",
         [](GameObject& g) {
             g.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
             g.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
         }},
        {"change mass", [](GameObject& g) { g.GetComponent<Rigidbody2D>()->SetMass(7); }},
        {"auto mass", [](GameObject& g) { g.GetComponent<Rigidbody2D>()->SetUseAutoMass(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto& g = Crate(w, {1, 1});
        auto* rb = g.GetComponent<Rigidbody2D>();
        // Set before the change under test, so that the change has an override to lose.
        rb->SetCenterOfMass({0.5f, 0.25f});
        c.change(g);
        StepPhysics(w, 1);
        // The override is in local space. The crate sits unrotated at (1, 1) and nothing moves it,
        // so the world centre is (1.5, 1.25).
        EXPECT_EQ(rb->centerOfMass(), (Vec2{0.5f, 0.25f}));
        EXPECT_NEAR(rb->worldCenterOfMass().x, 1.5f, 1e-4f);
        EXPECT_NEAR(rb->worldCenterOfMass().y, 1.25f, 1e-4f);
    }
}

TEST(Rigidbody, CenterOfMassOverrideMakesAPushedBodyTurn) {
    TestWorld w;
    auto& plain = Crate(w, {0, 0}, "Plain");
    auto& heavy = Crate(w, {5, 0}, "Heavy");
    // Both bodies are pushed at their origin. For this one that is 0.4 below the centre of mass,
    // giving a torque of 0.4 * 10 = 4, while the plain crate is pushed through its centre and must
    // not turn.
    heavy.GetComponent<Rigidbody2D>()->SetCenterOfMass({0, 0.4f});
    for (GameObject* g : {&plain, &heavy})
        g->GetComponent<Rigidbody2D>()->AddForceAtPosition({10, 0}, g->transform().position().xy());
    StepPhysics(w, 1);
    EXPECT_NEAR(plain.GetComponent<Rigidbody2D>()->angularVelocity(), 0.f, 1e-3f);
    // A push to the right below the centre of mass turns the body counter-clockwise.
    EXPECT_GT(heavy.GetComponent<Rigidbody2D>()->angularVelocity(), 1.f);
}

TEST(Rigidbody, ExplicitMassIgnoresFixturesAutoMassUsesDensityTriggersAddNone) {
    TestWorld w;
    auto& g = Crate(w, {0, 0});
    auto* rb = g.GetComponent<Rigidbody2D>();
    rb->SetMass(3);
    // An area of about 12.6 would change the mass clearly if fixtures counted while an explicit
    // mass is set.
    g.AddComponent<CircleCollider2D>().SetRadius(2);
    EXPECT_FLOAT_EQ(rb->mass(), 3.f);
    rb->SetUseAutoMass(true);
    // At density 1 the mass equals the area: 1 for the box and pi * 2 * 2 for the circle.
    const float box = 1.f, circle = kPi * 4.f;
    EXPECT_NEAR(rb->mass(), box + circle, 1e-3f);
    // The collider stays on the body, but as a trigger it must no longer add to the mass.
    g.GetComponent<CircleCollider2D>()->SetTrigger(true);
    EXPECT_NEAR(rb->mass(), box, 1e-4f);
    g.GetComponent<BoxCollider2D>()->SetDensity(2.5f);
    EXPECT_NEAR(rb->mass(), 2.5f, 1e-4f);
}

TEST(Rigidbody, ForcesTorquesAndVelocitiesUseWorldUnitsAndDegrees) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody2D&)> push;
        Vec2 velocity;
        float angularVelocity;  // deg/s
    };
    const float dt = Time::fixedDeltaTime();
    // Unit box of mass 2: inertia about its centre 2 * (1 + 1) / 12.
    const float inertia = 2.f * 2.f / 12.f;
    // With mass 2 and a step of 0.02 s, a force of 4 adds 4 / 2 * 0.02 = 0.04 to the velocity. A
    // torque of 1 on an inertia of 1/3 adds 0.06 radians, about 3.44 degrees, per second.
    const Case cases[] = {
        {"force",
         [](Rigidbody2D& rb) {
             rb.AddForce({4, 0});
         },
         {4 / 2.f * dt, 0},
         0},
        {"impulse",
         [](Rigidbody2D& rb) {
             // An impulse acts at once and does not depend on the step length: 1 / 2 = 0.5.
             rb.AddForce({0, 1}, ForceMode2D::Impulse);
         },
         {0, 0.5f},
         0},
        {"relative force on a body turned 90",
         [](Rigidbody2D& rb) {
             // After a quarter turn the body's own x axis points along world y, so the push must
             // show up in y.
             rb.SetRotation(90);
             rb.AddRelativeForce({4, 0});
         },
         {0, 4 / 2.f * dt},
         0},
        {"torque", [](Rigidbody2D& rb) { rb.AddTorque(1); }, {0, 0}, 1 / inertia * dt * kRad2Deg},
        {"set angular velocity", [](Rigidbody2D& rb) { rb.SetAngularVelocity(90); }, {0, 0}, 90},
        {"set velocity x keeps y",
         [](Rigidbody2D& rb) {
             rb.SetVelocity({1, 2});
             rb.SetVelocityX(3);
         },
         {3, 2},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto& g = Crate(w, {0, 0});
        auto* rb = g.GetComponent<Rigidbody2D>();
        // Mass and drag are set before the push, since the expected values assume mass 2 and no
        // loss of spin during the step.
        rb->SetMass(2);
        rb->SetAngularDrag(0);
        c.push(*rb);
        StepPhysics(w, 1);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity(), c.angularVelocity, 1e-2f);
    }
}

TEST(Rigidbody, RotationIsWrappedIntoMinus180To180) {
    struct Case {
        float set, expect;
    };
    // The range excludes -180 and includes 180, so both of them read as 180. Further turns drop
    // out: 540 - 360 = 180 and -721 + 720 = -1.
    const Case cases[] = {{179.f, 179.f},  {180.f, 180.f}, {-180.f, 180.f}, {181.f, -179.f},
                          {-181.f, 179.f}, {540.f, 180.f}, {-721.f, -1.f},  {359.5f, -0.5f}};
    TestWorld w;
    auto& g = Crate(w, {0, 0});
    auto* rb = g.GetComponent<Rigidbody2D>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        rb->SetRotation(c.set);
        EXPECT_NEAR(rb->rotation(), c.expect, 1e-3f);
        // The angle is read again after a step, which must neither unwrap it nor move it.
        StepPhysics(w, 1);
        EXPECT_NEAR(rb->rotation(), c.expect, 1e-3f);
        // The transform may keep its angle in another range, so it is wrapped before comparing.
        EXPECT_NEAR(WrapAngle180(g.transform().rotation()), c.expect, 1e-3f);
    }
}

TEST(Rigidbody, SpinningThroughPlusMinus180StaysContinuous) {
    TestWorld w;
    auto& g = Crate(w, {0, 0});
    auto* rb = g.GetComponent<Rigidbody2D>();
    rb->SetAngularDrag(0);
    rb->SetRotation(170);
    rb->SetAngularVelocity(100);  // 2 degrees per step
    float last = rb->rotation();
    for (int i = 0; i < 20; ++i) {
        StepPhysics(w, 1);
        // From 180 the next step leads to -178. The plain difference would be -358, whereas
        // DeltaAngle gives the 2 degrees really turned.
        EXPECT_NEAR(DeltaAngle(last, rb->rotation()), 2.f, 1e-2f);
        EXPECT_GT(rb->rotation(), -180.f);
        EXPECT_LE(rb->rotation(), 180.f);
        last = rb->rotation();
    }
    // Twenty steps of 2 degrees from 170 reach 210, which wraps to -150.
    EXPECT_NEAR(rb->rotation(), -150.f, 0.1f);
    // Code turning the transform across the seam moves the body by the short way round.
    g.transform().SetRotation(200);
    // The 200 set above is the same as -160, and the step then turns the body by its usual 2
    // degrees. The jump itself must not leak into the angular velocity.
    StepPhysics(w, 1);
    EXPECT_NEAR(rb->rotation(), -158.f, 0.1f);
    EXPECT_NEAR(rb->angularVelocity(), 100.f, 1e-2f);
}

TEST(Rigidbody, TransformMovedByCodeOrParentTeleportsTheBody) {
    TestWorld w;
    auto& parent = w.Create("Parent");
    auto& g = Crate(w, {0, 0});
    g.transform().SetParent(&parent.transform());
    auto* rb = g.GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    g.transform().SetPosition(Vec2{10, 0});
    StepPhysics(w, 1);
    // The teleport to 10 comes first, and then the step moves the body by 1 * 0.02.
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);  // a teleport keeps velocity
    // The child's own transform is not written here; its world position changes through the
    // parent, and the body has to notice that too.
    parent.transform().SetPosition(Vec2{0, 5});
    StepPhysics(w, 1);
    EXPECT_NEAR(rb->position().y, 5.f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 10.04f, 1e-4f);
    EXPECT_NEAR(g.transform().position().y, 5.f, 1e-4f);
}

TEST(Rigidbody, ChildBodyOfAMovingBodySimulatesOnItsOwn) {
    TestWorld w;
    auto& parent = Crate(w, {0, 0}, "Parent");
    auto& child = Crate(w, {3, 0}, "Child");
    child.transform().SetParent(&parent.transform());
    auto* parentRb = parent.GetComponent<Rigidbody2D>();
    parentRb->SetVelocity({0, 2});
    parentRb->SetAngularVelocity(45);
    parentRb->SetAngularDrag(0);
    // One second takes the parent 2 up and turns it by 45 degrees. Plain parenting would swing the
    // child along, so its local transform has to be adjusted to keep its world place at (3, 0).
    StepPhysics(w, 50);
    EXPECT_NEAR(parent.transform().position().y, 2.f, 1e-3f);
    EXPECT_NEAR(parentRb->rotation(), 45.f, 0.01f);
    EXPECT_NEAR(child.transform().position().x, 3.f, 1e-3f);
    EXPECT_NEAR(child.transform().position().y, 0.f, 1e-3f);
    EXPECT_NEAR(WrapAngle180(child.transform().rotation()), 0.f, 1e-3f);
    EXPECT_NEAR(child.GetComponent<Rigidbody2D>()->position().y, 0.f, 1e-3f);
    EXPECT_NEAR(child.GetComponent<Rigidbody2D>()->rotation(), 0.f, 1e-3f);
}

TEST(Rigidbody, KinematicKeepsVelocityUntilZeroedStaticStops) {
    TestWorld w;
    auto& g = Crate(w, {0, 0});
    auto* rb = g.GetComponent<Rigidbody2D>();
    // Gravity is switched on so that an unchanged y proves that the kinematic type ignores it.
    rb->SetGravityScale(1);
    rb->SetVelocity({2, 0});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_TRUE(rb->isKinematic());
    StepPhysics(w, 50);
    EXPECT_NEAR(rb->position().x, 2.f, 1e-3f);
    EXPECT_NEAR(rb->position().y, 0.f, 1e-6f);  // no gravity on a kinematic body
    rb->SetBodyType(RigidbodyType2D::Static);
    // Turning static must clear the velocity at once, before any step.
    EXPECT_EQ(rb->velocity(), (Vec2{}));
    const Vec2 at = rb->position();
    StepPhysics(w, 10);
    EXPECT_EQ(rb->position(), at);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // Starting from rest, 0.2 s of gravity gives a drop of about 0.2, so the check of 0.05 has
    // ample room.
    StepPhysics(w, 10);
    EXPECT_LT(rb->position().y, -0.05f);
}

TEST(Rigidbody, DisabledWithItsObjectAndBackWithItsState) {
    TestWorld w;
    auto& g = Crate(w, {0, 0});
    auto* rb = g.GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    g.SetActive(false);
    // The Box2D body goes as soon as the object is deactivated, while the component stays and
    // keeps the state for a new body.
    EXPECT_EQ(engine::detail::BodyOf(*rb), nullptr);
    EXPECT_EQ(g.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    StepPhysics(w, 5);
    g.SetActive(true);
    EXPECT_NE(engine::detail::BodyOf(*rb), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), g.GetComponent<Collider2D>());
    EXPECT_EQ(g.GetComponent<Collider2D>()->attachedRigidbody(), rb);
    // Velocity set before the deactivation is handed to the new body, and the steps in between
    // must not have used it up.
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-6f);
}

TEST(Rigidbody, ColliderFallsBackToStaticBodyWhenItsBodyGoes) {
    TestWorld w;
    auto& g = Crate(w, {0, 0});
    auto* box = g.GetComponent<BoxCollider2D>();
    DestroyImmediate(*g.GetComponent<Rigidbody2D>());
    // The collider must still be found without a step in between, now as part of a static body
    // that belongs to no Rigidbody2D.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    g.transform().SetPosition(Vec2{4, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), box);
}

TEST(Rigidbody, SleepAndWake) {
    TestWorld w;
    auto& g = Crate(w, {0, 0});
    auto* rb = g.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(1);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    StepPhysics(w, 10);
    // Exact equality is meant: a sleeping body is not simulated, so gravity must not move it at
    // all during these ten steps.
    EXPECT_EQ(rb->position().y, 0.f);
    rb->WakeUp();
    StepPhysics(w, 10);
    EXPECT_LT(rb->position().y, 0.f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An object kept across scene loads takes its body, colliders and joints into the persistent world.
TEST(Rigidbody, KeptObjectMovesToThePersistentWorld) {
    // Covers both a load that follows a physics step after the object was marked and one that
    // comes straight after the marking.
    for (bool stepBeforeLoad : {true, false}) {
        SCOPED_TRACE(stepBeforeLoad);
        TestWorld w;
        SceneManager::RegisterScene("Other", [](Scene&) {});
        auto& kept = w.Create("Kept");
        kept.transform().SetPosition(Vec2{0, 10});
        auto& rb = kept.AddComponent<Rigidbody2D>();
        kept.AddComponent<CircleCollider2D>();
        auto& hinge = kept.AddComponent<HingeJoint2D>();
        // The pin lies one unit beside the centre, so gravity keeps the body swinging and later
        // movement shows that it is simulated.
        hinge.anchor = {1, 0};
        StepPhysics(w, 1);
        DontDestroyOnLoad(kept);
        if (stepBeforeLoad) StepPhysics(w, 1);
        ASSERT_TRUE(SceneManager::LoadScene("Other"));
        // The references taken before the load are used again from here on: the components stay
        // the same objects while their body and joint now live in another physics world.
        StepPhysics(w, 2);
        ASSERT_NE(engine::detail::BodyOf(rb), nullptr);
        ASSERT_NE(SceneManager::persistentScene().FindExt<PhysicsWorld>(), nullptr);
        EXPECT_TRUE(hinge.isBuilt());
        const Vec2 before = rb.position();
        StepPhysics(w, 10);
        EXPECT_NE(rb.position(), before);  // still simulated, swinging on its pin
        // The query point is the body's new position, so this also shows that the collider moved
        // along with it.
        EXPECT_EQ(Physics2D::OverlapPoint(rb.position()), kept.GetComponent<Collider2D>());
    }
}

}  // namespace
}  // namespace engine
