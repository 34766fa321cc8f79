#pragma once
#include <vector>

#include "field/ExPlaneParent.hpp"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class TweenPosition;
class TweenRotation;
}  // namespace engine

// The crop-spraying plane's flight. A first finger starts the engine and the roll; once airborne it
// turns toward a held finger and is pushed on, levels out without one, holds its height at a ceiling
// and climbs away from danger zones (colliders on layer 11). It sprays from take-off to the landing
// strip (a trigger tagged "PlaneLoading"), where it lands by itself; once it stands the field is
// stored as "harvest" and the selection screen comes back.
//
// Forces are in newtons (continuous), applied at the force points "EnginePos", "UpPos" and "DownPos";
// angles are degrees, the plane's z rotation brought into -180..180.
class ExPlane : public ExPlaneParent {
public:
    static constexpr int kDangerLayer = 11;

    // The wheels: element i of both lists belongs to one wheel. Forward retracts them.
    std::vector<engine::Ref<engine::TweenPosition>> WheelsTs;
    std::vector<engine::Ref<engine::TweenRotation>> WheelsTr;
    // Wheels retracted and spray started.
    bool tookOff = false;
    engine::Ref<engine::GameObject> enginePos, upPos, downPos;
    engine::Ref<engine::Rigidbody2D> body;
    float Speed = 25, UpForce = 20, DownForce = 5;
    // The current finger boost and cruise force.
    float AddSpeedForce = 20, AutoSpeedNormal = 35;
    float forwardBoost = 0, backwardBoost = 0;
    float forwardCruise = 0, backwardCruise = 0;
    // Ceiling height (world y); taken from the farm camera at start.
    float MaxHight = 30;
    // Last pitch force used at the ceiling.
    float pitchHoldForce = 2;
    // Marker of the body's centre of mass.
    engine::Ref<engine::GameObject> Masscenter;
    bool IsDanger = false;
    bool climbing = false;
    // The danger-sensing circle (a trigger); the states set its radius.
    engine::Ref<engine::CircleCollider2D> circle;
    float RotateSmooth = 2;
    // Descend and climb forces.
    float DongTaiDownForce = 40, DongTaiUpForce = 40;
    float landingTimer = 0, landingForce = 0, MaxDownDis = 0;
    // The plane stands.
    bool finished = false;
    // The field, 1 to 4.
    int lineNumber = 1;
    // The strip trigger that was reached.
    engine::Ref<engine::GameObject> landingStrip;

    // Below this a speed, time or distance counts as zero in the landing sums.
    static constexpr float kLandingEpsilon = 1e-3f;

    // Shared steps of the handlers (dt is the physics step).
    void ApplyBaseForces();
    void Climb(float dt);
    void Descend(float dt);
    void NoGravityThrust();
    float GetPitch();
    // The angle of a finger (screen point) seen from the plane, -90..90; sets IsReduce.
    float GetFingerAngle(engine::Vec2 screenPoint);
    void HoldLandingPitch();
    // The steady downward force that brings the plane onto the strip; 0 when it cannot be computed.
    float ComputeLandingForce(const engine::GameObject& strip);
    void LevelFlight(float dt);
    void HoldCeiling(float dt);
    void LandingStep(float dt);
    // The plane's z rotation in -180..180.
    float angle() const;
    // Starts the spray, retracts the wheels and sets tookOff (once).
    void StartSpraying();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void UpdateTakeOff() override;
    void UpdateLowFly() override;
    void UpdateHighFly() override;
    void UpdateLanding() override;
    void UpdateMiddleFly() override;
    void UpdateFingerFlight() override;
    void Start() override;

private:
    void SetRadius(float r);
    void Stand();
    void AddForceAt(engine::Vec2 force, const engine::Ref<engine::GameObject>& at);
    void RotateBy(float degrees);
    void SetAngle(float degrees);
    engine::Vec2 up() const;
    engine::Vec2 right() const;
    void WatchDanger(engine::Collider2D& other, bool inside);
    engine::Routine PlaneFinishRoutine();
};
