#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "field/CamereaTest.hpp"

using fieldtest::Press;
using fieldtest::Release;
using fieldtest::ScreenLeft;
using fieldtest::ScreenRight;
using fieldtest::StepUntil;

TEST(CarController, ATapAgainstTheMotionBrakesFirstThenDrivesThatWay) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01", "犁工具1");
    Press(world, 0, ScreenRight());
    world.StepSeconds(0.8f);
    ASSERT_GT(car.BodyVelocityX(), 1);
    Release(world, 0, ScreenRight());
    EXPECT_EQ(car.carstate, CarState::Normal);
    Press(world, 0, ScreenLeft());
    EXPECT_EQ(car.carstate, CarState::DrafCar);
    Release(world, 0, ScreenLeft());
    EXPECT_EQ(car.carstate, CarState::DrafCar) << "a brake lasts until the next drive tap";
    for (auto& w : car.Wheels)
        EXPECT_TRUE(w->fixedRotation());
    ASSERT_TRUE(StepUntil(world, 3, [&] { return std::abs(car.BodyVelocityX()) < 0.05f; }));
    Press(world, 0, ScreenLeft());
    EXPECT_EQ(car.carstate, CarState::LeftMove);
    world.StepSeconds(0.5f);
    EXPECT_LT(car.BodyVelocityX(), -0.5f);
}

TEST(CarController, CoastingBelowOneUnitPerSecondComesToIdle) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    Press(world, 0, ScreenRight());
    world.StepSeconds(0.5f);
    Release(world, 0, ScreenRight());
    EXPECT_EQ(car.carstate, CarState::Normal);
    ASSERT_TRUE(StepUntil(world, 15, [&] { return car.carstate == CarState::Idel; }));
    EXPECT_LT(std::abs(car.BodyVelocityX()), 1);
}

TEST(CarController, TopSpeedStaysNearTheCap) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car04");
    Press(world, 0, ScreenRight());
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        top = std::max(top, car.BodyVelocityX());
    }
    EXPECT_GT(top, 5) << "the tractor should get going within a second";
    EXPECT_LT(top, car.MaxSpeed + 1);
}

TEST(CarController, TapsOnAnimalsFansBuriedItemsAndHomeNeverSteer) {
    for (const char* what : {"Animal", "AirFan", "UnderGroundTool", "Home"}) {
        SCOPED_TRACE(what);
        engine::TestWorld world(fieldtest::WithContent());
        auto& car = fieldtest::LoadField(world, "car01");
        auto& thing = world.Create(std::string(what) == "Home" ? "Home" : "Thing");
        if (std::string(what) != "Home") thing.SetTag(what);
        thing.transform().SetPosition(car.transform().position() + engine::Vec3(4, 1, 0));
        thing.AddComponent<engine::BoxCollider2D>().SetSize({2, 2});
        world.Step();
        Press(world, 0, fieldtest::ScreenOf(thing));
        EXPECT_EQ(car.carstate, CarState::Idel);
    }
}

TEST(CarController, LeftwardTorqueIsRefusedInsideADownSoilArea) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    auto& soil = world.Create("Mud");
    soil.SetTag("DownSoil");
    soil.transform().SetPosition(car.transform().position());
    auto& box = soil.AddComponent<engine::BoxCollider2D>();
    box.SetSize({12, 4});
    box.SetTrigger(true);
    world.StepSeconds(0.2f);
    ASSERT_TRUE(car.onDownSoil());
    Press(world, 0, ScreenLeft());
    world.StepSeconds(0.5f);
    EXPECT_EQ(car.carstate, CarState::LeftMove);
    EXPECT_GT(car.BodyVelocityX(), -0.2f) << "no leftward drive inside the area";
    Release(world, 0, ScreenLeft());
    Press(world, 0, ScreenRight());
    world.StepSeconds(0.5f);
    EXPECT_GT(car.BodyVelocityX(), 1) << "rightward drive still works there";
}

TEST(CarController, AfterStopCarNeitherFingersNorStepsMoveIt) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    Press(world, 0, ScreenRight());
    world.StepSeconds(0.5f);
    car.StopCar();
    EXPECT_EQ(car.carstate, CarState::LoseControl);
    EXPECT_FLOAT_EQ(car.BodyVelocityX(), 0);
    Release(world, 0, ScreenRight());
    Press(world, 0, ScreenRight());
    world.StepSeconds(1);
    EXPECT_EQ(car.carstate, CarState::LoseControl);
    EXPECT_LT(std::abs(car.BodyVelocityX()), 0.05f);
}

TEST(CarController, AtTheCameraLimitTheDividerFollowsTheTractorAndForceDropsToAQuarter) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    auto* cam = CamereaTest::_instance.get();
    cam->leftPos = 50;  // the camera is held at its limit from now on
    world.Step();
    ASSERT_TRUE(car.IsBeLeft);
    // The tractor is far left on screen: a finger just right of it drives right, not left.
    engine::Vec2 justRight = fieldtest::ScreenOf(car.gameObject()) + engine::Vec2(30, 0);
    ASSERT_LT(justRight.x, engine::Camera::main()->pixelWidth() * 0.5f);
    Press(world, 0, justRight);
    EXPECT_EQ(car.carstate, CarState::RightMove);
    auto d = CarController::LeftDrive(0, car.MaxSpeed, car.MaxForce, car.IsBeLeft, false, 0.02f);
    EXPECT_FLOAT_EQ(d.force, car.MaxForce * 0.25f);
}

TEST(CarController, OneWheelRadiusIsMeasuredPerDrivenWheel) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    ASSERT_EQ(car.wheelRadii().size(), car.Wheels.size());
    EXPECT_FLOAT_EQ(car.wheelRadii()[0], 0.6f);
    EXPECT_FLOAT_EQ(car.wheelRadii()[1], 0.4f);
}
