/*
 * Checks how the driver's mood changes over time, on the driver that a loaded field scene puts in
 * DriverAnimation::_instance. Cheers and frights last 1.6 s, and the next of the same kind has to
 * wait until 4 s after the accepted one. Left alone he idles for 4 to 6 s, then waves or naps and
 * idles again, while driving off puts him in the Driver state. The tests load the field first and
 * then step the world to see a state end.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "field/DriverAnimation.hpp"
#include "screens/ScreenProbes.hpp"

using fieldtest::StepUntil;

TEST(DriverAnimation, TwoCheersWithinFourSecondsGiveOne) {
    engine::TestWorld world(fieldtest::WithContent());
    fieldtest::LoadField(world, "car01");
    auto* driver = DriverAnimation::_instance.get();
    ASSERT_NE(driver, nullptr);
    driver->BeHappy();
    EXPECT_EQ(driver->Drivetype, DriveType::Happy);
    world.StepSeconds(2);
    EXPECT_NE(driver->Drivetype, DriveType::Happy) << "a cheer lasts 1.6 s";
    driver->BeHappy();
    // A refusal must not restart the wait: the next cheer is accepted 2 + 2.2 = 4.2 s after the
    // first, though only 2.2 s after the refused one.
    EXPECT_NE(driver->Drivetype, DriveType::Happy) << "the second cheer within 4 s is refused";
    world.StepSeconds(2.2f);
    driver->BeHappy();
    EXPECT_EQ(driver->Drivetype, DriveType::Happy) << "re-armed 4 s after the first";
}

TEST(DriverAnimation, AFrightAlsoWaitsFourSeconds) {
    engine::TestWorld world(fieldtest::WithContent());
    fieldtest::LoadField(world, "car01");
    auto* driver = DriverAnimation::_instance.get();
    driver->BeScared();
    EXPECT_EQ(driver->Drivetype, DriveType::Scare);
    EXPECT_FALSE(driver->IscanScare);
    world.StepSeconds(1.7f);
    EXPECT_NE(driver->Drivetype, DriveType::Scare) << "a fright lasts 1.6 s";
    driver->BeScared();
    EXPECT_NE(driver->Drivetype, DriveType::Scare) << "the second fright within 4 s is refused";
    // This makes 1.7 + 2.4 = 4.1 s since the accepted fright, just past the wait.
    world.StepSeconds(2.4f);
    EXPECT_TRUE(driver->IscanScare);
}

TEST(DriverAnimation, TheTitleDriverIgnoresCheers) {
    engine::TestWorld world(fieldtest::WithContent());
    fieldtest::LoadField(world, "car01");
    auto* driver = DriverAnimation::_instance.get();
    driver->Drivetype = DriveType::TitleDrive;
    driver->BeHappy();
    world.StepSeconds(1);
    EXPECT_EQ(driver->Drivetype, DriveType::TitleDrive);
    // The ignored cheer does not use up the right to cheer; had it started the 4 s wait, the flag
    // would still be false after 1 s.
    EXPECT_TRUE(driver->IscanHappy);
}

// Each branch of the idle driver's choice, each under a seed that leads to it: a wave with its voice
// for 2 s, or a 5 s nap with snoring that ends with "er_2" and a slap of the hand.
TEST(DriverAnimation, StandingStillIdlesThenWavesOrNapsThenIdlesAgain) {
    for (DriveType want : {DriveType::SayHi, DriveType::Sleep}) {
        SCOPED_TRACE(want == DriveType::SayHi ? "wave" : "nap");
        bool seen = false;
        // Which branch follows depends on the random draw, so seeds are tried until one leads to
        // the wanted state. A seed gets a fresh world and is set before the scene loads, so that
        // draws made while loading follow it too.
        for (std::uint64_t seed = 1; seed <= 40 && !seen; ++seed) {
            engine::TestWorld world(fieldtest::WithContent());
            engine::Random::Seed(seed);
            screens_test::SoundLog sounds;
            engine::SceneManager::LoadScene("car01");
            world.Step();
            auto* driver = DriverAnimation::_instance.get();
            ASSERT_NE(driver, nullptr);
            ASSERT_EQ(driver->Drivetype, DriveType::Idle);
            const float idle = driver->idleDuration();
            EXPECT_GE(idle, 4);
            EXPECT_LE(idle, 6);
            // Starts at one frame because the step after loading has already used some of the idle
            // time.
            float waited = world.frame();
            ASSERT_TRUE(StepUntil(world, 7, [&] {
                waited += world.frame();
                sounds.Poll(0);
                return driver->Drivetype != DriveType::Idle;
            }));
            EXPECT_NEAR(waited, idle, 0.1f);
            ASSERT_TRUE(driver->Drivetype == DriveType::SayHi || driver->Drivetype == DriveType::Sleep);
            if (driver->Drivetype != want) continue;
            seen = true;
            EXPECT_EQ(driver->snoring(), want == DriveType::Sleep);
            const float lasts = want == DriveType::SayHi ? 2.f : 5.f;
            // Stops 0.2 s short of the end, at 1.8 s for the wave and 4.8 s for the nap, so the
            // state must hold until then. The 24 frames afterwards carry it over the end.
            for (float t = 0; t < lasts - 0.2f; t += world.frame()) {
                world.Step();
                sounds.Poll(0);
                ASSERT_EQ(driver->Drivetype, want) << "after " << t << " s";
            }
            // No waking sound may come before the nap is over; together with the later check for
            // exactly one, this places it at the end.
            EXPECT_EQ(sounds.Count("er_2"), 0);
            EXPECT_EQ(sounds.Count("hit_1") + sounds.Count("hit_2"), 0);
            for (int i = 0; i < 24; ++i) {
                world.Step();
                sounds.Poll(0);
            }
            EXPECT_EQ(driver->Drivetype, DriveType::Idle);
            EXPECT_FALSE(driver->snoring());
            if (want == DriveType::SayHi) {
                EXPECT_GE(sounds.Count("aou_1") + sounds.Count("aou_2"), 1) << "the wave's voice";
                EXPECT_EQ(sounds.Count("aou_3"), 0);
                EXPECT_EQ(sounds.Count("er_2"), 0);
            } else {
                EXPECT_EQ(sounds.Count("er_2"), 1) << "waking up";
                EXPECT_EQ(sounds.Count("hit_1") + sounds.Count("hit_2"), 1) << "the hand slap";
                EXPECT_EQ(sounds.Count("aou_1") + sounds.Count("aou_2") + sounds.Count("aou_3"), 0);
            }
        }
        EXPECT_TRUE(seen) << "no seed led to this branch";
    }
}

TEST(DriverAnimation, DrivingOffWakesTheDriver) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    auto* driver = DriverAnimation::_instance.get();
    world.Step();
    fieldtest::Press(world, 0, fieldtest::ScreenRight());
    // The state is awaited because it follows the car's motion and not the touch itself: once the
    // driver is in it, the car must be moving at 1 or more, to either side.
    ASSERT_TRUE(StepUntil(world, 2, [&] { return driver->Drivetype == DriveType::Driver; }));
    world.StepSeconds(0.1f);
    EXPECT_GE(std::abs(car.BodyVelocityX()), 1);
    auto* animator = driver->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("Driver"));
    EXPECT_FALSE(animator->GetBool("Idle"));
}

// The driver's clips carry the events that play his voice and lift him in front of the seat.
TEST(DriverAnimation, CheerAndFrightPlayTheirVoiceThroughTheClipEvents) {
    struct Case {
        bool happy;
        std::vector<std::string> voices;
    } cases[] = {{true, {"m_aha_1", "m_aha_2", "m_aha_3", "m_aha_4"}}, {false, {"a01", "a02"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.happy ? "cheer" : "fright");
        engine::TestWorld world(fieldtest::WithContent());
        fieldtest::LoadField(world, "car01");
        auto* driver = DriverAnimation::_instance.get();
        ASSERT_NE(driver, nullptr);
        if (c.happy)
            driver->BeHappy();
        else
            driver->BeScared();
        bool voiced = false;
        // One voice from the list is enough, as either list offers several. It is looked for over
        // up to 30 frames, since the clip has to reach its event first, and it is recognised by
        // the name of the sound's object.
        for (int i = 0; i < 30 && !voiced; ++i) {
            world.Step();
            for (const auto& v : c.voices)
                voiced = voiced || engine::GameObject::Find("Audio:" + v);
        }
        EXPECT_TRUE(voiced);
    }
}
