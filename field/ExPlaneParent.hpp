#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "field/PlaneState.hpp"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

// The plane's state, finger handling and state dispatch. The flight itself is ExPlane's: every
// handler here is empty.
class ExPlaneParent : public engine::Component {
public:
    // How the farm camera frames the plane. The camera sets Loading, Stop and Uping; the plane sets
    // Normal and addSpeed.
    enum class PlaneCameraMode { Uping = 0, Normal = 1, addSpeed = 2, Loading = 3, Stop = 4 };

    static inline engine::Ref<ExPlaneParent> _instance;

    // The propeller's animator: its playback speed is the propeller speed; bool "Load" when it stops.
    engine::Ref<engine::Animator> Am;
    // The scene gives the first value; the camera sets PlaneIdel when its introduction ends.
    PlaneState planeState = PlaneState::WatchPaste;
    PlaneCameraMode planeCamrea = PlaneCameraMode::Normal;
    // The spray, and its colour while a finger is down.
    engine::Ref<engine::ParticleSystem> PSt;
    engine::Color PtColor = engine::Color::White();
    // Last finger angle, degrees.
    float Angle = 0;
    // Screen x of the camera (depth zeroed), written by the farm camera when its introduction ends.
    float CenterPosx = 0;
    // The finger is behind (left of) the plane.
    bool IsReduce = false;

    // The gesture recogniser's finger messages; screen position in pixels, origin bottom-left.
    void OnFingerDown(engine::Vec2 screenPos);
    void OnFingerUp(engine::Vec2 screenPos);
    // Runs the handler of planeState (once per physics step).
    void UpdatePlaneState();

    // The propeller speed (the animator's playback speed).
    float propellerSpeed() const { return propeller_; }
    void SetPropellerSpeed(float v);
    // Lowers the propeller toward v by one step length, or sets it to v when it is not above v.
    void SettlePropeller(float v, float dt);

    // Fingers on the screen now (pressed and not yet lifted); the first one's position in `first`.
    static int FingersDown(engine::Vec2* first = nullptr);

protected:
    virtual void UpdateTakeOff() {}
    virtual void UpdateLowFly() {}
    virtual void UpdateHighFly() {}
    virtual void UpdateLanding() {}
    virtual void UpdateMiddleFly() {}
    virtual void UpdateFingerFlight() {}

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float propeller_ = 0;
};
