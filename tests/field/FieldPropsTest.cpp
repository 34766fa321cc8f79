/*
 * Checks three small props of the farm and the factory: the trigger that re-arms soil, the
 * tractor's smoke and the sound of the go button. Each test builds its own world and steps its
 * clock by hand, because what is checked depends on elapsed time. The soil test calls the trigger
 * handler directly, the smoke test drives the real tractor by touch, and the button test compares
 * a flag with the sounds logged.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "field/LandTranslate.hpp"
#include "field/RedSmokeController.hpp"
#include "field/Transfer.hpp"
#include "screens/ScreenProbes.hpp"

TEST(LandTranslate, ReArmsTheSoilTriggersOnceEveryTwoSeconds) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& trigger = world.Create("StopSpwanSoil");
    trigger.SetActive(false);
    auto& relay = world.Create("Translate").AddComponent<LandTranslate>();
    relay.SoilTrigger = {&trigger};
    auto& car = world.Create("Car");
    car.SetTag("Car");
    auto& body = car.AddComponent<engine::BoxCollider2D>();
    auto& other = world.Create("Cow").AddComponent<engine::BoxCollider2D>();
    // The handler is called by hand, so no physics contact is needed. This collider's object
    // carries no "Car" tag and must leave the trigger off.
    relay.OnTriggerEnter2D(other);
    EXPECT_FALSE(trigger.activeSelf()) << "only the vehicle re-arms";
    relay.OnTriggerEnter2D(body);
    EXPECT_TRUE(trigger.activeSelf());
    trigger.SetActive(false);
    relay.OnTriggerEnter2D(body);
    EXPECT_FALSE(trigger.activeSelf()) << "disarmed for two seconds";
    // Just past the two-second pause that began with the first accepted touch.
    world.StepSeconds(2.1f);
    relay.OnTriggerEnter2D(body);
    EXPECT_TRUE(trigger.activeSelf());
}

TEST(RedSmoke, ThickensWhileDrivingAndThinsOutAfter) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    auto* smoke = car.gameObject().transform().Find("Smoke");
    ASSERT_NE(smoke, nullptr);
    auto* ps = smoke->gameObject().GetComponent<engine::ParticleSystem>();
    const float idleRate = ps->rateOverTime;
    EXPECT_FLOAT_EQ(idleRate, 20);
    // The finger stays down until the matching Release, so the tractor drives through all of the
    // three seconds stepped next.
    fieldtest::Press(world, 0, fieldtest::ScreenRight());
    world.StepSeconds(3);
    EXPECT_GT(ps->rateOverTime, idleRate);
    EXPECT_LE(ps->rateOverTime, 50);
    // Thicker smoke means more particles with shorter lives: the rate climbs from 20 to at most 50
    // while the lifetime drops from 0.5 to no less than 0.4.
    EXPECT_GE(ps->startLifetime, 0.4f);
    EXPECT_LT(ps->startLifetime, 0.5f);
    fieldtest::Release(world, 0, fieldtest::ScreenRight());
    world.StepSeconds(6);
    EXPECT_FLOAT_EQ(ps->rateOverTime, 20);
    EXPECT_FLOAT_EQ(ps->startLifetime, 0.5f);
}

TEST(Transfer, TheAppearSoundIsDueOnlyOnTheFirstShowAfterAHide) {
    engine::TestWorld world(fieldtest::WithContent());
    engine::SceneManager::LoadScene("carassembly");
    world.Step();
    auto* t = engine::GameObject::FindObjectOfType<Transfer>();
    ASSERT_TRUE(t->firstShow);
    screens_test::SoundLog sounds;
    auto appeared = [&] {
        sounds.Poll(0);
        int n = 0;
        for (const char* clip : {"item_appear_1", "item_appear_2", "item_appear_3"})
            n += sounds.Count(clip);
        return n;
    };
    // Later counts are compared with this baseline, so sounds from the scene's opening do not
    // matter.
    const int before = appeared();
    t->PlayGoButton(true);
    EXPECT_FALSE(t->firstShow);
    world.StepSeconds(0.15f);
    EXPECT_EQ(appeared(), before) << "the appear sound follows 0.2 s after the show";
    // 0.15 + 0.1 = 0.25 s after the show, just past the 0.2 s delay.
    world.StepSeconds(0.1f);
    EXPECT_EQ(appeared(), before + 1);
    world.StepSeconds(1);
    t->PlayGoButton(true);
    EXPECT_FALSE(t->firstShow);
    world.StepSeconds(1);
    EXPECT_EQ(appeared(), before + 1) << "shown again without a hide: silent";
    t->PlayGoButton(false);
    EXPECT_TRUE(t->firstShow);
    world.StepSeconds(1);
    EXPECT_EQ(appeared(), before + 1) << "hiding is silent";
    t->PlayGoButton(true);
    world.StepSeconds(0.5f);
    EXPECT_EQ(appeared(), before + 2) << "the first show after a hide sounds again";
}
