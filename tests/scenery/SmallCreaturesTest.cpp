/*
 * Runs five small scenery behaviours through simulated time and judges them by what a player could
 * notice: positions, flags, sounds, draw order and tween durations. Three tests create bare
 * objects in a world, while the fish and the frog are built into a named scene with their animator
 * controllers and then looked up by type. Most time limits bracket a value from both sides, so
 * changing a delay or speed in a component usually means working out the numbers here again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimalTestKit.hpp"
#include "content/field/FieldParts.hpp"
#include "content/scenery/AnimalContent.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenery/AirFanRotate.hpp"
#include "scenery/FogSwming.hpp"
#include "scenery/Frog.hpp"
#include "scenery/InsectMove.hpp"
#include "scenery/WhichCowShow.hpp"

TEST(FogSwming, SwimsItsStrokesTurnsAtItsBordersAndSquashesOncePerSecond) {
    engine::TestWorld world(animaltest::WithContent());
    animaltest::LoadBuilt("FishPond", [](engine::Scene& s) {
        auto& g = fieldparts::Place(s, "Fish", {2, -0.5f, 0});
        fieldparts::Picture(g, "Animals/fish");
        g.AddComponent<engine::Animator>().SetController(scenery_animals::FishController());
        // Added switched off, so that an enabled tween later on can only mean that a tap started
        // it.
        g.AddComponent<engine::TweenScale>().SetEnabled(false);
        auto& f = g.AddComponent<FogSwming>();
        f.LeftBorder = 0;
        f.RightBorder = 4;
    });
    auto& fish = *engine::GameObject::FindObjectOfType<FogSwming>();
    // The extremes start the wrong way round, so the first sample replaces both.
    float lo = 1e9f, hi = -1e9f;
    bool sawFast = false, sawSlow = false;
    for (int i = 0; i < 60 * 20; ++i) {
        world.Step();
        const float x = fish.transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // The two speeds come at different moments of the clip, so the sightings are gathered over
        // the whole run. The comparison is exact and needs the component to report precisely 1 and
        // 0.2.
        sawFast |= fish.speed() == 1;
        sawSlow |= fish.speed() == 0.2f;
    }
    EXPECT_TRUE(sawFast && sawSlow) << "the clip's stroke and glide";
    // The fish has to cross the border before it turns, but by less than one unit: with borders 0
    // and 4, its x reaches below 0 and above 4 yet stays between -1 and 5.
    EXPECT_LT(lo, 0.f);
    EXPECT_GT(lo, -1.f) << "turned at the left border";
    EXPECT_GT(hi, 4.f);
    EXPECT_LT(hi, 5.f) << "turned at the right border";
    // Tapping during a squash does nothing; after 1 s it squashes again.
    fish.OnClick();
    EXPECT_TRUE(fish.isSquashing());
    world.StepSeconds(0.5f);
    auto* tween = fish.GetComponent<engine::TweenScale>();
    // Resetting and disabling the tween by hand half a second in makes the next check sharp: if
    // the second tap were accepted, it would switch the tween on again.
    tween->ResetToBeginning();
    tween->SetEnabled(false);
    fish.OnClick();
    EXPECT_FALSE(tween->enabled()) << "no second squash within the second";
    // 0.5 + 0.55 puts the clock at 1.05 s after the first tap, just past the one-second lock.
    world.StepSeconds(0.55f);
    EXPECT_FALSE(fish.isSquashing());
    fish.OnClick();
    EXPECT_TRUE(tween->enabled());
}

TEST(Frog, TakesFrightAfterItsDelayAndHopsIntoTheWaterWithASplash) {
    engine::TestWorld world(animaltest::WithContent());
    animaltest::LoadBuilt("FrogBank", [](engine::Scene& s) {
        auto& spot = fieldparts::Place(s, "FrogSpot", {0, 0, 0});
        auto& g = fieldparts::Child(spot, "Frog");
        fieldparts::Picture(g, "Animals/frog_sit", {0.5f, 0});
        g.AddComponent<engine::Animator>().SetController(scenery_animals::FrogController());
        g.AddComponent<Frog>();
    });
    auto& frog = *engine::GameObject::FindObjectOfType<Frog>();
    // Leaving the view before the delay ends: no fright that time.
    frog.OnBecameVisible();
    world.StepSeconds(0.3f);
    frog.OnBecameInvisible();
    // Two seconds outlast the longest delay accepted below, 0.35 + 1.2 = 1.55 s, so a fright that
    // was still pending would show up here.
    world.StepSeconds(2);
    EXPECT_FALSE(animaltest::Flag(frog, "Scar"));
    // Created after the aborted first try, so the count covers the second one alone.
    animaltest::SoundLog sounds;
    frog.OnBecameVisible();
    world.StepSeconds(0.35f);
    EXPECT_FALSE(animaltest::Flag(frog, "Scar"));
    // An assertion rather than an expectation, because the splash and hop checks mean nothing if
    // the frog never took fright.
    ASSERT_TRUE(animaltest::StepUntil(world, 1.2f, [&] { return animaltest::Flag(frog, "Scar"); }));
    for (int i = 0; i < 90; ++i) {
        world.Step();
        sounds.Poll();
    }
    EXPECT_EQ(sounds.Count("jump_water"), 1) << "the hop clip's splash";
    EXPECT_GT(frog.transform().localPosition().x, 1.f) << "it hopped over into the pond";
    frog.OnBecameInvisible();
    world.StepSeconds(0.2f);
    EXPECT_EQ(frog.transform().localPosition().x, 0.f) << "sits on its bank again, ready for the next time";
}

TEST(InsectMove, PacesWithinATenthOfWhereItSits) {
    engine::TestWorld world(animaltest::WithContent());
    for (int seed = 1; seed <= 4; ++seed) {
        // Seeded before the component is added, since the speed is already read straight
        // afterwards.
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        auto& g = world.Create("Bee");
        // The position must be set before the component is added: the borders checked below are
        // this x plus and minus 0.1.
        g.transform().SetLocalPosition({3, 1, 0});
        auto& bug = g.AddComponent<InsectMove>();
        EXPECT_GE(bug.speed(), 0.03f);
        EXPECT_LE(bug.speed(), 0.07f);
        EXPECT_FLOAT_EQ(bug.LeftBorder, 2.9f);
        EXPECT_FLOAT_EQ(bug.RightBorder, 3.1f);
        float lo = 9, hi = -9;
        // Twelve seconds suffice for the slowest insect: 0.03 * 12 = 0.36, while reaching one end
        // and then the other takes 0.1 + 0.2 = 0.3.
        for (int i = 0; i < 60 * 12; ++i) {
            world.Step();
            lo = std::min(lo, g.transform().localPosition().x);
            hi = std::max(hi, g.transform().localPosition().x);
        }
        // The margin allows one step past the border: the fastest insect moves 0.07 / 60, about
        // 0.0012, in a step.
        EXPECT_GE(lo, 2.9f - 0.0015f);
        EXPECT_LE(hi, 3.1f + 0.0015f);
        EXPECT_LT(lo, 2.91f) << "it reaches both ends";
        EXPECT_GT(hi, 3.09f);
        engine::DestroyImmediate(g);
    }
}

TEST(WhichCowShow, LowerCowsAreDrawnInFront) {
    engine::TestWorld world(animaltest::WithContent());
    std::vector<engine::GameObject*> cows;
    auto& herd = world.Create("Herd");
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    // The heights are neither rising nor falling, so handing out the numbers in creation order
    // would fail.
    for (float y : {0.3f, 0.f, 0.15f}) {
        auto& g = world.Create("Cow");
        g.transform().SetPosition({0, y, 0});
        sprites.emplace_back(&g.AddComponent<engine::SpriteRenderer>());
        cows.push_back(&g);
    }
    auto& show = herd.AddComponent<WhichCowShow>();
    (void)show;
    auto* w = herd.GetComponent<WhichCowShow>();
    w->Cow1Sp = sprites;
    // Numbers go out from the lowest cow upward: y 0 gets 9, y 0.15 gets 8 and y 0.3 gets 7.
    w->CowRenderNumber = {9, 8, 7};
    world.StepSeconds(0.15f);
    auto order = [&](int i) {
        return cows[static_cast<std::size_t>(i)]->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    };
    EXPECT_EQ(order(1), 9) << "the lowest in front";
    EXPECT_EQ(order(2), 8);
    EXPECT_EQ(order(0), 7);
    // A cow walking lower moves forward at the next sort.
    cows[0]->transform().SetPosition({0, -0.1f, 0});
    world.StepSeconds(0.12f);
    EXPECT_EQ(order(0), 9);
    EXPECT_EQ(order(1), 8);
}

TEST(AirFanRotate, ATapSpinsItFastAndItSlowsOverFiveSeconds) {
    engine::TestWorld world(animaltest::WithContent());
    auto& g = world.Create("Fan");
    auto& spin = g.AddComponent<engine::TweenRotation>();
    spin.to = -360;
    spin.duration = 6;
    spin.style = engine::UITweener::Style::Loop;
    auto& fan = g.AddComponent<AirFanRotate>();
    fan.OnClick();
    world.StepSeconds(0.05f);
    // The duration is the time of one full turn, so a smaller value means a faster fan.
    EXPECT_LT(spin.duration, 1.1f) << "fast at once";
    world.StepSeconds(2);
    const float first = spin.duration;
    // The duration climbs by one each second from 1, so 2.05 s after the tap it is about 3.05.
    EXPECT_NEAR(first, 3.05f, 0.1f);
    // A second tap starts another climb from 1 s; the first goes on writing its own, larger values.
    fan.OnClick();
    world.StepSeconds(0.05f);
    EXPECT_LT(spin.duration, 1.1f) << "both climbs write each step; the later one writes last";
    world.StepSeconds(3.5f);
    // The second tap was 3.55 s ago, giving about 4.55. The first was 5.6 s ago and its climb
    // lasts five seconds, so it no longer writes.
    EXPECT_NEAR(spin.duration, 4.6f, 0.15f) << "the first climb has ended above 6 s, the second climbs on";
    world.StepSeconds(2);
    EXPECT_GE(spin.duration, 6.f);
    // The last write may pass 6 by a fraction of a step, hence a narrow range instead of equality.
    EXPECT_LT(spin.duration, 6.05f);
}
