/*
 * Shared helpers for the physics tests: they build simple bodies, advance a world by an exact
 * number of physics steps rather than frames, and log contact callbacks. A test typically builds
 * its bodies, calls StepPhysics and then reads the bodies or a ContactLog.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Physics.hpp"
#include "support/TestWorld.hpp"

namespace engine::testkit {

// Runs frames until `steps` more physics steps have run.
inline void StepPhysics(TestWorld& w, int steps) {
    // The step counter is static, so the target is relative to its present value. A frame that
    // runs no physics step just goes round the loop again, and steps = 0 returns without a frame.
    const auto target = Time::fixedStepCount() + static_cast<std::uint64_t>(steps);
    while (Time::fixedStepCount() < target)
        w.Step();
}

inline PhysicsWorld& WorldOf(TestWorld& w) {
    return w.scene().Ext<PhysicsWorld>();
}

// Static ground: a box whose top is at y = top.
inline GameObject& Ground(TestWorld& w, float top = 0, float width = 40, int layer = 0) {
    auto& g = w.Create("Ground");
    g.SetLayer(layer);
    // The box is 1 high, so its centre lies half a unit below the surface: top = 0 puts it at
    // -0.5.
    g.transform().SetPosition(Vec2{0, top - 0.5f});
    g.AddComponent<BoxCollider2D>().SetSize({width, 1});
    return g;
}

inline GameObject& Ball(TestWorld& w, Vec2 at, float radius = 0.25f, std::string name = "Ball") {
    BuildBatch batch;
    auto& b = w.Create(std::move(name));
    b.transform().SetPosition(at);
    b.AddComponent<Rigidbody2D>();
    b.AddComponent<CircleCollider2D>().SetRadius(radius);
    return b;
}

// Records every contact callback its object receives, as "<phase> <other object name>".
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    // Trigger callbacks add nothing here, so an index into events does not fit this list once a
    // trigger was heard.
    std::vector<Collision2D> collisions;
    std::vector<bool> steppingSeen;
    // Counts exact matches of the whole text, such as "TriggerEnter Zone".
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events)
            n += x == e;
        return n;
    }
    void Clear() {
        events.clear();
        collisions.clear();
    }
    void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Add("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit", o); }
    void OnCollisionEnter2D(Collision2D& c) override { AddC("CollisionEnter", c); }
    void OnCollisionStay2D(Collision2D& c) override { AddC("CollisionStay", c); }
    void OnCollisionExit2D(Collision2D& c) override { AddC("CollisionExit", c); }

private:
    void Add(const char* what, Collider2D& o) {
        events.push_back(std::string(what) + " " + o.gameObject().name());
        steppingSeen.push_back(o.gameObject().scene().Ext<PhysicsWorld>().isStepping());
    }
    void AddC(const char* what, Collision2D& c) {
        events.push_back(std::string(what) + " " + c.gameObject->name());
        collisions.push_back(c);
        steppingSeen.push_back(c.gameObject->scene().Ext<PhysicsWorld>().isStepping());
    }
};

}  // namespace engine::testkit
