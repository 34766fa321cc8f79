/*
 * Steers the tractor with simulated fingers in loaded field scenes and checks its drive states,
 * speed, ground contact and sounds. A press chooses RightMove, LeftMove or the brake DrafCar from
 * the side touched and the motion at that moment; lifting the driving finger gives Normal, and
 * slow coasting then falls to Idel. StepUntil runs the world until a condition holds or its time
 * is up, and its result is asserted so that a timeout fails the test. Sound tests poll their
 * SoundLog before the action as well as after it, so that older sounds are not taken for new ones.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "field/CamereaTest.hpp"
#include "screens/ScreenProbes.hpp"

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
    // The tractor has to be rolling right faster than 1 here, because from near rest a left tap
    // drives left instead of braking.
    ASSERT_GT(car.BodyVelocityX(), 1);
    Release(world, 0, ScreenRight());
    EXPECT_EQ(car.carstate, CarState::Normal);
    Press(world, 0, ScreenLeft());
    EXPECT_EQ(car.carstate, CarState::DrafCar);
    Release(world, 0, ScreenLeft());
    EXPECT_EQ(car.carstate, CarState::DrafCar) << "a brake lasts until the next drive tap";
    // A brake stops the wheels from turning, so the tractor skids to a halt.
    for (auto& w : car.Wheels)
        EXPECT_TRUE(w->fixedRotation());
    // Waits until the tractor has practically stopped, so that the next left tap counts as a drive
    // and not as another brake.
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
    // StepUntil returns as soon as the state changes, so the speed read below is the one at which
    // Idel was entered.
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
        // Keeps the peak over all 60 steps, since a reading at the end alone could miss a brief
        // overshoot.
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
        // Home is recognised by its object name and the other three by their tag, so the two kinds
        // are set up differently.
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
    // Centred on the tractor, the area reaches 6 units to each side, which leaves room for the
    // short drives below.
    box.SetSize({12, 4});
    box.SetTrigger(true);
    world.StepSeconds(0.2f);
    ASSERT_TRUE(car.onDownSoil());
    Press(world, 0, ScreenLeft());
    world.StepSeconds(0.5f);
    // The state changes to LeftMove as usual; only the drive is withheld. That is why the speed
    // has to be checked as well.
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
    // A fresh press after the lift, so the stop is shown to refuse new drives and not just to end
    // the one under way.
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
    // The finger must lie in the left half of the screen. Otherwise a divider fixed at the middle
    // would also read it as right, and the test would prove nothing.
    ASSERT_LT(justRight.x, engine::Camera::main()->pixelWidth() * 0.5f);
    Press(world, 0, justRight);
    EXPECT_EQ(car.carstate, CarState::RightMove);
    // Asks for the leftward drive directly, with the flag for the held camera passed in, because
    // the force cannot be read off the motion. A MaxForce of 100 would give 25.
    auto d = CarController::LeftDrive(0, car.MaxSpeed, car.MaxForce, car.IsBeLeft, false, 0.02f);
    EXPECT_FLOAT_EQ(d.force, car.MaxForce * 0.25f);
}

TEST(CarController, OneWheelRadiusIsMeasuredPerDrivenWheel) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    // The radii run parallel to Wheels: entry i belongs to wheel i, so the two lists must have the
    // same length.
    ASSERT_EQ(car.wheelRadii().size(), car.Wheels.size());
    EXPECT_FLOAT_EQ(car.wheelRadii()[0], 0.6f);
    EXPECT_FLOAT_EQ(car.wheelRadii()[1], 0.4f);
}

// Only the finger that started a drive (or a brake) ends it; other fingers, tapping buried items or
// resting on the screen, neither start nor end it.
TEST(CarController, OnlyTheFingerThatStartedTheDriveEndsIt) {
    // One finger's press or lift, the half of the screen it happens on, and the state expected
    // right after it.
    struct Event {
        int finger;
        bool down;
        bool right;
        CarState after;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"a second finger's lift leaves the drive",
         {{0, true, true, CarState::RightMove},
          {1, true, true, CarState::RightMove},
          {1, false, true, CarState::RightMove},
          {0, false, true, CarState::Normal}}},
        {"a second finger on the other half neither brakes nor turns",
         {{2, true, true, CarState::RightMove},
          {0, true, false, CarState::RightMove},
          {0, false, false, CarState::RightMove},
          {2, false, true, CarState::Normal}}},
        {"a lift of a finger that never drove does nothing",
         {{1, true, true, CarState::RightMove}, {0, false, true, CarState::RightMove}}},
        {"after the drive's finger lifts, any finger drives again",
         {{3, true, true, CarState::RightMove},
          {3, false, true, CarState::Normal},
          {1, true, true, CarState::RightMove},
          {1, false, true, CarState::Normal}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no finger or speed carries over from the one before.
        engine::TestWorld world(fieldtest::WithContent());
        auto& car = fieldtest::LoadField(world, "car01");
        // In the second case finger 2 drives right, finger 0 then presses and lifts on the left
        // without effect, and only the lift of finger 2 gives Normal.
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            const Event& e = c.events[i];
            SCOPED_TRACE(i);
            const engine::Vec2 at = e.right ? ScreenRight() : ScreenLeft();
            if (e.down)
                Press(world, e.finger, at);
            else
                Release(world, e.finger, at);
            EXPECT_EQ(car.carstate, e.after);
            world.StepSeconds(0.6f);  // rolling right faster than 1: a held left finger would brake
        }
    }
}

// Two landings bring the tractor into the field without a sound; from the third on a hard landing
// squashes.
TEST(CarController, TheThirdLandingSquashes) {
    engine::TestWorld world(fieldtest::WithContent());
    screens_test::SoundLog sounds;
    App::Data()->ToolName = "";
    // Loads the scene directly instead of through LoadField, so the log can be polled at every
    // step of the first drop.
    engine::SceneManager::LoadScene("car01");
    for (int i = 0; i < 60; ++i) {
        world.Step();
        sounds.Poll(0);
    }
    auto& car = *CarController::_instance;
    ASSERT_TRUE(car.bigWheelGrounded() && car.smallWheelGrounded());
    EXPECT_EQ(car.landingCount(), 2) << "the drop into the field";
    EXPECT_EQ(sounds.Count("cartoon_squash_hit"), 0);
    for (int drop = 1; drop <= 2; ++drop) {
        SCOPED_TRACE(drop);
        // Lift the whole tractor and let it fall again.
        for (auto* body :
             car.transform().root().gameObject().GetComponentsInChildren<engine::Rigidbody2D>()) {
            // Body and wheels all move up by the same 3 units, so they keep their places relative
            // to each other.
            body->SetPosition(body->position() + engine::Vec2(0, 3));
            // Clears whatever speed is left, so that each drop starts from rest.
            body->SetVelocity({0, 0});
        }
        // The wheels must first be seen leaving the ground. Otherwise the wait below could succeed
        // at once on the old contact, before any fall.
        ASSERT_TRUE(
            StepUntil(world, 1, [&] { return !car.bigWheelGrounded() && !car.smallWheelGrounded(); }));
        ASSERT_TRUE(StepUntil(world, 3, [&] {
            // Polling inside the condition listens during the fall as well as after it.
            sounds.Poll(0);
            return car.bigWheelGrounded() && car.smallWheelGrounded();
        }));
        world.StepSeconds(0.5f);
        sounds.Poll(0);
        // A bounce may count as a further landing, so these are lower limits: the first drop must
        // bring at least 3 landings and 1 squash, the second at least 4 and 2.
        EXPECT_GE(car.landingCount(), 2 + drop);
        EXPECT_GE(sounds.Count("cartoon_squash_hit"), drop);
    }
}

// A brake plays the air brakes and shows the skid marks only with both wheels on the ground.
TEST(CarController, AirBrakesAndSkidMarksNeedBothWheelsGrounded) {
    for (bool grounded : {true, false}) {
        SCOPED_TRACE(grounded ? "on the ground" : "in the air");
        engine::TestWorld world(fieldtest::WithContent());
        auto& car = fieldtest::LoadField(world, "car01");
        // With an empty list the loop over the marks below would pass without checking anything.
        ASSERT_FALSE(car.RightDragCars.empty());
        screens_test::SoundLog sounds;
        sounds.Poll(0);
        Press(world, 0, ScreenRight());
        world.StepSeconds(0.8f);
        Release(world, 0, ScreenRight());
        ASSERT_GT(car.BodyVelocityX(), 1);
        if (!grounded) {
            // Only the height changes here and the speed is kept, because the left press brakes
            // only while the tractor still rolls right.
            for (auto* body :
                 car.transform().root().gameObject().GetComponentsInChildren<engine::Rigidbody2D>())
                body->SetPosition(body->position() + engine::Vec2(0, 3));
            ASSERT_TRUE(
                StepUntil(world, 1, [&] { return !car.bigWheelGrounded() && !car.smallWheelGrounded(); }));
        }
        sounds.Poll(0);
        ASSERT_EQ(sounds.Count("tractor_air_brakes"), 0);
        Press(world, 0, ScreenLeft());
        sounds.Poll(0);
        EXPECT_EQ(car.carstate, CarState::DrafCar);
        EXPECT_EQ(sounds.Count("tractor_air_brakes"), grounded ? 1 : 0);
        // The marks go with the direction of travel: rolling right shows the right-hand set when
        // grounded, and the left-hand set stays hidden in both cases.
        for (auto& mark : car.RightDragCars)
            EXPECT_EQ(mark->activeSelf(), grounded);
        for (auto& mark : car.LeftDragCars)
            EXPECT_FALSE(mark->activeSelf());
    }
}

// The speed-up sound plays on a drive tap, then not again for 0.7 s.
TEST(CarController, SpeedUpSoundRestsForSevenTenths) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    screens_test::SoundLog sounds;
    sounds.Poll(0);
    const int atStart = sounds.Count("tractor_speed_up");  // the engine's start, already under way
    // Returns the number of sounds since the start, not per tap, so the expected results run 1, 1
    // and 2.
    auto tap = [&] {
        fieldtest::Tap(world, 0, ScreenRight());
        sounds.Poll(0);
        return sounds.Count("tractor_speed_up") - atStart;
    };
    EXPECT_EQ(tap(), 1);
    // True while the rest is running, not when the sound is ready to play.
    EXPECT_TRUE(car.speedUpArmed());
    world.StepSeconds(0.5f);
    EXPECT_EQ(tap(), 1) << "still resting 0.54 s after";
    // A tap takes 0.04 s itself: 0.04 + 0.5 gives 0.54, and another 0.04 + 0.1 gives 0.68. The
    // silent second tap must not restart the rest, or it would still be running at 0.73.
    world.StepSeconds(0.1f);
    EXPECT_TRUE(car.speedUpArmed()) << "0.68 s after";
    world.StepSeconds(0.05f);
    EXPECT_FALSE(car.speedUpArmed());
    EXPECT_EQ(tap(), 2) << "ready again after 0.7 s";
}
