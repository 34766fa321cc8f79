#include "field/CarController.hpp"

void CarController::Awake() {
    _instance = this;
}

void CarController::OnDestroy() {
    if (_instance == this) _instance.Reset();
}

CarController::Drive CarController::RightDrive(float vx, float maxSpeed, float maxForce) {
    Drive d;
    if (vx >= maxSpeed) return d;
    d.apply = true;
    d.force = maxForce;
    // Fast or capped low: half force (the two halvings do not compound).
    if (vx > 5 || maxSpeed <= 3) d.force = maxForce * 0.5f;
    d.angularDrag = 10;
    d.torqueSign = -10;
    return d;
}

CarController::Drive CarController::LeftDrive(float vx, float maxSpeed, float maxForce, bool isBeLeft,
                                              bool onDownSoil, float dt) {
    Drive d;
    // Inside a "DownSoil" area the vehicle cannot be driven left.
    if (onDownSoil) return d;
    if (vx <= -maxSpeed) return d;
    d.apply = true;
    d.force = maxForce;
    if (vx < -5) d.force = maxForce * 0.5f;
    if (isBeLeft) {
        // At the camera's left limit: a quarter of the force and a push back from the edge.
        d.force = maxForce * 0.25f;
        if (vx < -4)
            d.pushBack = 20 * dt;
        else if (vx < -2)
            d.pushBack = 10 * dt;
    }
    d.angularDrag = 10;
    d.torqueSign = 10;
    return d;
}

CarController::Drive CarController::AutoDrive(float vx, float maxSpeed, float maxForce) {
    Drive d;
    if (vx > maxSpeed) return d;
    d.apply = true;
    d.force = vx > 5 ? maxForce / 5 : maxForce;
    d.angularDrag = 20;
    d.torqueSign = -10;
    return d;
}

CarController::Finger CarController::DecideFinger(CarState state, float fingerX, float divider, float vx,
                                                  bool canLeftMove) {
    if (state == CarState::LoseControl || state == CarState::GrowSeed) return Finger::Ignore;
    bool rollingOn = state == CarState::Idel || state == CarState::Normal;
    if (fingerX < divider) {
        if (!canLeftMove) return Finger::Ignore;
        if ((rollingOn || state == CarState::RightMove) && vx > 1) return Finger::BrakeFromRight;
        return Finger::DriveLeft;
    }
    if (fingerX > divider) {
        if ((rollingOn || state == CarState::LeftMove) && vx < -1) return Finger::BrakeFromLeft;
        return Finger::DriveRight;
    }
    return Finger::Ignore;
}

CarState CarController::AfterFingerUp(CarState state) {
    switch (state) {
        case CarState::Idel:
        case CarState::DrafCar:
        case CarState::LoseControl:
        case CarState::Jump:
        case CarState::GrowSeed:
            return state;
        default:
            return CarState::Normal;
    }
}
