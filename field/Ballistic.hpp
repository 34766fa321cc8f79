#pragma once
#include "engine/core/Math.hpp"

// A ballistic flight of a small field object that moves its transform directly (no physics body):
// launched so that it reaches its target after the flight time under a constant acceleration along y.
struct Ballistic {
    engine::Vec2 launch;   // launch velocity, world units per second
    engine::Vec2 gravity;  // (0, acceleration * elapsed)
    float acceleration = 0;
    float elapsed = 0;  // seconds since the flight began

    // Launch from p to reach t after time_sec under `acceleration` (world units per second squared).
    static Ballistic Toward(engine::Vec2 p, engine::Vec2 t, float time_sec, float acceleration) {
        Ballistic b;
        b.acceleration = acceleration;
        b.launch = {(t.x - p.x) / time_sec, (t.y - p.y) / time_sec - 0.5f * acceleration * time_sec};
        return b;
    }
    // One step of dt seconds: how far the object moves (launch part plus gravity part).
    engine::Vec2 Step(float dt, engine::Vec2 extraVelocity = {}) {
        elapsed += dt;
        gravity = {0, acceleration * elapsed};
        return (launch + extraVelocity) * dt + gravity * dt;
    }
};
