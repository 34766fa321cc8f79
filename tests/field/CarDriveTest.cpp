/*
 * Checks the tractor's drive rules as plain tables: speed, cap and state go in, and a force, a
 * finger decision or a next state comes out. It calls static CarController functions without a
 * world or scene, so a row depends on nothing but its own values. The drive functions say how hard
 * to push, DecideFinger turns a touch into drive, brake or ignore, and AfterFingerUp gives the
 * state once the touch ends.
 */
#include <gtest/gtest.h>

#include "field/CarController.hpp"

using Finger = CarController::Finger;

TEST(CarDrive, RightwardForceTable) {
    struct Case {
        float vx, maxSpeed;
        bool apply;
        float force;
    };
    // A base force of 50 is halved above a speed of about 5: 4.9 gives 50, 5.1 gives 25. A cap of
    // 3 or 2 halves it even from rest, and reaching the cap exactly applies nothing.
    const Case cases[] = {
        {0, 8, true, 50},     {4.9f, 8, true, 50}, {5.1f, 8, true, 25}, {7.9f, 8, true, 25},
        {8, 8, false, 0},     {9, 8, false, 0},    {0, 3, true, 25},    {0, 2, true, 25},
        {5.5f, 10, true, 25}, {-3, 8, true, 50},   {2.9f, 3, true, 25}, {3, 3, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vx " << c.vx << " max " << c.maxSpeed);
        auto d = CarController::RightDrive(c.vx, c.maxSpeed, 50);
        EXPECT_EQ(d.apply, c.apply);
        if (!c.apply) continue;
        EXPECT_FLOAT_EQ(d.force, c.force);
        EXPECT_FLOAT_EQ(d.torqueSign, -10);
        EXPECT_FLOAT_EQ(d.angularDrag, 10);
    }
}

TEST(CarDrive, LeftwardForceTable) {
    const float dt = 0.02f;
    struct Case {
        float vx;
        bool isBeLeft, downSoil, apply;
        float force, pushBack;
    };
    // Leftward speed is negative, so -8 is at the cap. With isBeLeft the force drops to a quarter,
    // 12.5, and the push back grows with speed: 10 * 0.02 = 0.2 at -3, 20 * 0.02 = 0.4 at -4.5.
    const Case cases[] = {
        {0, false, false, true, 50, 0},
        {-5.1f, false, false, true, 25, 0},
        {-8, false, false, false, 0, 0},
        {0, false, true, false, 0, 0},
        {0, true, false, true, 12.5f, 0},
        {-3, true, false, true, 12.5f, 10 * dt},
        {-4.5f, true, false, true, 12.5f, 20 * dt},
        {-6, true, false, true, 12.5f, 20 * dt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vx " << c.vx << " left " << c.isBeLeft << " soil " << c.downSoil);
        auto d = CarController::LeftDrive(c.vx, 8, 50, c.isBeLeft, c.downSoil, dt);
        EXPECT_EQ(d.apply, c.apply);
        if (!c.apply) continue;
        EXPECT_FLOAT_EQ(d.force, c.force);
        EXPECT_FLOAT_EQ(d.pushBack, c.pushBack);
        EXPECT_FLOAT_EQ(d.torqueSign, 10);
    }
}

TEST(CarDrive, AutoDriveEasesOffAboveFive) {
    EXPECT_FLOAT_EQ(CarController::AutoDrive(0, 8, 50).force, 50);
    EXPECT_FLOAT_EQ(CarController::AutoDrive(6, 8, 50).force, 10);
    EXPECT_FLOAT_EQ(CarController::AutoDrive(0, 8, 50).angularDrag, 20);
    // The cap is included here, unlike in RightDrive, where 8 of 8 applies nothing.
    EXPECT_TRUE(CarController::AutoDrive(8, 8, 50).apply);
    EXPECT_FALSE(CarController::AutoDrive(8.1f, 8, 50).apply);
}

TEST(CarDrive, FingerRules) {
    const float divider = 640;
    struct Case {
        CarState state;
        float x, vx;
        bool canLeft;
        Finger expect;
    };
    // The side of the divider picks the direction, and x 640 itself is ignored. Rolling against
    // the wanted direction at 1.5 brakes first, while at 0.5 it drives at once. DrafCar, AutoMove
    // and a state that already matches the finger skip the brake, and canLeft false blocks only
    // the left side.
    const Case cases[] = {
        {CarState::Idel, 100, 0, true, Finger::DriveLeft},
        {CarState::Idel, 1000, 0, true, Finger::DriveRight},
        {CarState::RightMove, 100, 3, true, Finger::BrakeFromRight},
        {CarState::Normal, 100, 1.5f, true, Finger::BrakeFromRight},
        {CarState::RightMove, 100, 0.5f, true, Finger::DriveLeft},
        {CarState::DrafCar, 100, 3, true, Finger::DriveLeft},  // a second tap after the brake drives
        {CarState::LeftMove, 1000, -3, true, Finger::BrakeFromLeft},
        {CarState::Idel, 1000, -1.5f, true, Finger::BrakeFromLeft},
        {CarState::RightMove, 1000, -3, true, Finger::DriveRight},
        {CarState::Idel, 100, 0, false, Finger::Ignore},
        {CarState::Idel, 1000, 0, false, Finger::DriveRight},
        {CarState::LoseControl, 1000, 0, true, Finger::Ignore},
        {CarState::GrowSeed, 100, 0, true, Finger::Ignore},
        {CarState::Idel, 640, 0, true, Finger::Ignore},
        {CarState::AutoMove, 100, 3, true, Finger::DriveLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " x " << c.x << " vx " << c.vx);
        EXPECT_EQ(CarController::DecideFinger(c.state, c.x, divider, c.vx, c.canLeft), c.expect);
    }
}

TEST(CarDrive, FingerUpEndsDrivingButKeepsBrakesAndHolds) {
    struct Case {
        CarState before, after;
    };
    // Four states fall back to Normal; the others come back unchanged, so lifting a finger cannot
    // cancel a brake or a jump.
    const Case cases[] = {
        {CarState::LeftMove, CarState::Normal}, {CarState::RightMove, CarState::Normal},
        {CarState::AutoMove, CarState::Normal}, {CarState::LeftBorderState, CarState::Normal},
        {CarState::Normal, CarState::Normal},   {CarState::Idel, CarState::Idel},
        {CarState::DrafCar, CarState::DrafCar}, {CarState::LoseControl, CarState::LoseControl},
        {CarState::Jump, CarState::Jump},       {CarState::GrowSeed, CarState::GrowSeed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CarController::AfterFingerUp(c.before), c.after) << int(c.before);
}
