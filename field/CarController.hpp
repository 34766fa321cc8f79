#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "field/CarControllerParent.hpp"
#include "field/CarState.hpp"

// The tractor the child drives. It never sets its own position: at each physics step it turns its
// wheels by torque according to carstate. A finger on the right half of the screen drives right, on the
// left half drives left; a finger against the motion brakes first.
class CarController : public CarControllerParent {
public:
    static inline engine::Ref<CarController> _instance;

    // The base drive force; attachments lower it while working and restore it.
    float MaxForce = 50;
    CarState carstate = CarState::Idel;
    // False while the vehicle touches the field's left border.
    bool CanLeftMove = true;
    // True while the camera is held at its left limit (the camera sets it every frame).
    bool IsBeLeft = false;
    // Speed limit in world units per second; attachments lower it and restore it.
    float MaxSpeed = 8;
    // Skid marks shown when braking from rightward / leftward motion.
    std::vector<engine::Ref<engine::GameObject>> RightDragCars;
    std::vector<engine::Ref<engine::GameObject>> LeftDragCars;
    // The vehicle of a farm field (starts its engine sounds itself).
    bool ISExCar = false;

    // What one physics step does to the wheels: torque force / radius * torqueSign on each wheel.
    struct Drive {
        bool apply = false;
        float force = 0;
        float angularDrag = 0;
        float torqueSign = 0;  // -10 rolls right (clockwise), +10 rolls left
        float pushBack = 0;    // added to the body's x velocity (leftward driving at the left edge)
    };
    static Drive RightDrive(float vx, float maxSpeed, float maxForce);
    static Drive LeftDrive(float vx, float maxSpeed, float maxForce, bool isBeLeft, bool onDownSoil,
                           float dt);
    static Drive AutoDrive(float vx, float maxSpeed, float maxForce);

    // What a finger down does.
    enum class Finger { Ignore, BrakeFromRight, BrakeFromLeft, DriveLeft, DriveRight };
    static Finger DecideFinger(CarState state, float fingerX, float divider, float vx, bool canLeftMove);
    // The state a finger up leaves.
    static CarState AfterFingerUp(CarState state);

    // Locks (true) or frees (false) the rotation of every wheel.
    void SetWheelsFixed(bool locked);
    // Stops the vehicle for good: LoseControl, body at rest, wheels locked.
    void StopCar();

    // The gesture recogniser's finger messages; screen position in pixels, origin bottom-left. The
    // finger that started a drive or a brake holds it: other fingers neither start nor end it.
    void OnFingerDown(int finger, engine::Vec2 screenPos);
    void OnFingerUp(int finger, engine::Vec2 screenPos);
    // The finger holding the drive, or -1.
    int drivingFinger() const { return drivingFinger_; }

    // The body's x velocity (0 without a body), world units per second.
    float BodyVelocityX() const;
    bool bigWheelGrounded() const { return !bigOverlaps_.empty(); }
    bool smallWheelGrounded() const { return !smallOverlaps_.empty(); }
    bool onDownSoil() const { return !downSoil_.empty(); }
    int landingCount() const { return landings_; }
    const std::vector<float>& wheelRadii() const { return radii_; }
    bool speedUpArmed() const { return speedUpArmed_; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ApplyDrive(const Drive& d);
    void Coast();
    void CheckTilt();
    void CheckLanding(engine::Collider2D& other);
    void Brake(std::vector<engine::Ref<engine::GameObject>>& marks);
    void DriveTap(CarState state, std::vector<engine::Ref<engine::GameObject>>& hide,
                  std::vector<engine::Ref<engine::GameObject>>& show);
    static bool TapIsForSomethingElse(engine::Vec2 screenPos);
    static bool FingerStillDown(int finger);
    static void ShowMarks(std::vector<engine::Ref<engine::GameObject>>& marks, bool on);
    engine::Routine CoolDown();

    // Colliders (not the vehicle's own) overlapping each wheel trigger; a wheel is grounded while any do.
    std::set<std::uint64_t> bigOverlaps_, smallOverlaps_;
    // "DownSoil" triggers the vehicle is inside, once per overlapping vehicle collider.
    std::multiset<std::uint64_t> downSoil_;
    // One radius per driven wheel.
    std::vector<float> radii_;
    int landings_ = 0;
    int drivingFinger_ = -1;
    bool speedUpArmed_ = false;
};
