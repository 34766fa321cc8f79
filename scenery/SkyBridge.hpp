#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

// A plank bridge that gives way under the tool vehicle: the first time the vehicle (layer 9) enters
// its trigger, the driver is frightened and every plank drops (dynamic, its box a trigger); then, for
// 2 s of physics steps, the vehicle is steadied: tilts past 12 degrees are pushed back, the fall is held
// to the fall limit and a fast run to the right is slowed. The bridge collapses once, however many of
// the vehicle's colliders enter.
class SkyBridge : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody2D>> Rgs;  // the planks
    engine::Ref<engine::SpriteRenderer> BridgeRender;

    // The fastest fall allowed while steadying (world units per second).
    static float FallLimit(bool blueSeederInScene) { return blueSeederInScene ? 7.f : 8.f; }
    // One steadying step: the torque for a body tilted by `tiltDeg` (-180..180), and its velocity
    // with the fall held to `fallLimit` and a run of 6 units/s or more slowed over `dt_sec`.
    static float TiltTorque(float tiltDeg);
    static engine::Vec2 SteadiedVelocity(engine::Vec2 v, float fallLimit, float dt_sec);
    bool Collapsed() const { return collapsed_; }
    bool Steadying() const { return steadySteps_ > 0; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Steady();

    bool collapsed_ = false;
    int steadySteps_ = 0;
    float fallLimit_ = 8;
};
