/*
 * Plays one fixed script in a fresh world twice and expects equal state digests, then a third time
 * with the ball shifted by 0.001 and expects a different one. The script combines a crate pile, a
 * hinged pendulum, a mid-run impulse and a trigger pad whose callback adds forces and creates a
 * body while contacts are being delivered.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"

namespace engine {
namespace {

using testkit::StepPhysics;

// Kicks every body it touches and drops a new ball the first time something lands in it.
class Kicker : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        if (Rigidbody2D* rb = other.attachedRigidbody()) rb->AddForce({0, 40}, ForceMode2D::Impulse);
        // The flag limits the pad to one extra ball, however many bodies enter it later.
        if (!spawned_) {
            spawned_ = true;
            testkit::Ball(*world, {1, 12}, 0.3f, "Spawned");
        }
    }
    TestWorld* world = nullptr;

private:
    bool spawned_ = false;
};

std::uint64_t RunScript(float nudge) {
    TestWorld w;
    testkit::Ground(w, 0, 30);
    // Ten rows of six, each row shifted by 0.03. For i = 13 the column is 1 and the row 2: x = -3
    // + 1.05 + 0.06 = -1.89, y = 0.5 + 2.2 = 2.7, turned by 91 % 20 - 10 = 1 degree.
    for (int i = 0; i < 60; ++i) {
        auto& crate = w.Create("Crate");
        crate.transform().SetPosition(Vec2{-3 + (i % 6) * 1.05f + (i / 6) * 0.03f, 0.5f + (i / 6) * 1.1f});
        crate.transform().SetRotation(static_cast<float>(i * 7 % 20) - 10);
        crate.AddComponent<Rigidbody2D>();
        crate.AddComponent<BoxCollider2D>();
    }
    auto& pad = w.Create("Pad");
    pad.transform().SetPosition(Vec2{6, 0.3f});
    auto& padBox = pad.AddComponent<BoxCollider2D>();
    padBox.SetSize({2, 0.6f});
    padBox.SetTrigger(true);
    pad.AddComponent<Kicker>().world = &w;
    auto& ball = testkit::Ball(w, {6 + nudge, 4});
    auto& pendulum = w.Create("Pendulum");
    pendulum.transform().SetPosition(Vec2{-6, 5});
    pendulum.AddComponent<Rigidbody2D>();
    pendulum.AddComponent<CircleCollider2D>();
    auto& hinge = pendulum.AddComponent<HingeJoint2D>();
    hinge.anchor = {2, 0};
    for (int step = 0; step < 300; ++step) {
        if (step == 100) ball.GetComponent<Rigidbody2D>()->AddForce({-30, 5}, ForceMode2D::Impulse);
        StepPhysics(w, 1);
    }
    return testkit::WorldOf(w).StateDigest();
}

TEST(Determinism, SameScriptSameStateDigest) {
    const std::uint64_t first = RunScript(0);
    EXPECT_EQ(RunScript(0), first);
    // The digest does see a small difference in the start.
    EXPECT_NE(RunScript(0.001f), first);
}

}  // namespace
}  // namespace engine
