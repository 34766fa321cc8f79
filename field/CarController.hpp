#pragma once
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

    bool bigWheelGrounded() const { return bigGrounded_; }
    bool smallWheelGrounded() const { return smallGrounded_; }
    int landingCount() const { return landings_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool bigGrounded_ = false, smallGrounded_ = false;
    int landings_ = 0;
};
