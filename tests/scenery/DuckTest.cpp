/*
 * Runs ducks on a small pond with a house on its right bank and checks their cycle from swimming
 * to a resting spot and back. LoadPond builds the scene and returns the ducks sorted by name. A
 * tap makes a swimming duck take a free spot from DurkHouse, whose maps are shared by the ducks
 * and mark that spot as taken. A duck that finds no spot stays on the water, so the tests compare
 * durkstate with the spots handed out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimalTestKit.hpp"
#include "content/field/FieldParts.hpp"
#include "content/scenery/AnimalContent.hpp"
#include "engine/anim/TweenScale.hpp"
#include "scenery/DurkHouse.hpp"

using animaltest::Flag;
using engine::Vec3;
using D = DuckState;

namespace {

struct PondSetup {
    int up = 3, down = 3;  // spots per bank
    int ducks = 1;
};

// A pond from x 0 to 8 at y 0, its house on the right bank: landing points at (9, 0.3) and (9.4, 0.6),
// spots beyond them.
void BuildPond(engine::Scene& s, PondSetup p) {
    using fieldparts::Place;
    auto& houseObj = Place(s, "House", {11, 0.3f, 0});
    auto& house = houseObj.AddComponent<DurkHouse>();
    // With three spots these lie at x 10, 10.5 and 11, right of the landing point at 9, so a duck
    // lands first and walks on to its spot.
    for (int i = 0; i < p.down; ++i)
        house.DownTsAr.emplace_back(&Place(s, "Down" + std::to_string(i), {10.f + 0.5f * i, 0.3f, 0}));
    for (int i = 0; i < p.up; ++i)
        house.UpTsAr.emplace_back(&Place(s, "Up" + std::to_string(i), {10.2f + 0.5f * i, 0.6f, 0}));
    house.DownPosStart = &Place(s, "DownLanding", {9, 0.3f, 0});
    house.UpPosStart = &Place(s, "UpLanding", {9.4f, 0.6f, 0});
    // Ducks start at x 3, 4 and so on. From the sixth on they start beyond the right limit of 7,
    // which matters only once the world is stepped.
    for (int i = 0; i < p.ducks; ++i) {
        auto& g = Place(s, "Duck" + std::to_string(i), {3.f + i, 0, 0});
        g.SetTag("Animal");
        fieldparts::Picture(g, "Animals/duck_swim", {0.5f, 0.2f}, 5);
        g.AddComponent<engine::Animator>().SetController(scenery_animals::DuckController());
        g.AddComponent<engine::TweenScale>().SetEnabled(false);
        auto& duck = g.AddComponent<DurkAnimation>();
        duck.LeftLimt = 1;
        duck.RightLimt = 7;
    }
}

std::vector<DurkAnimation*> LoadPond(PondSetup p = {}) {
    animaltest::LoadBuilt("Pond", [=](engine::Scene& s) { BuildPond(s, p); });
    auto ducks = engine::GameObject::FindObjectsOfType<DurkAnimation>();
    std::sort(ducks.begin(), ducks.end(),
              [](auto* a, auto* b) { return a->gameObject().name() < b->gameObject().name(); });
    return ducks;
}

// The map's value is true while a spot is free, so adding up the bools counts the free ones.
int FreeSpots(const std::map<engine::Ref<engine::GameObject>, bool>& bank) {
    int n = 0;
    for (const auto& [spot, free] : bank)
        n += free;
    return n;
}

}  // namespace

TEST(DurkAnimation, TheWholeTappedCycle) {
    engine::TestWorld world(animaltest::WithContent());
    engine::Random::Seed(2);
    auto ducks = LoadPond();
    auto& duck = *ducks[0];
    world.StepSeconds(0.5f);
    const Vec3 tappedAt = duck.transform().position();
    animaltest::SoundLog sounds;
    duck.OnClick();
    sounds.Poll();
    EXPECT_EQ(sounds.CountPrefix("duck_"), 1) << "a quack";
    ASSERT_EQ(duck.durkstate, D::WaterFly);
    ASSERT_TRUE(duck.spot());
    auto* house = DurkHouse::_instance.get();
    // A reference rather than a copy, so the count at the end of the test sees the spot given
    // back.
    const auto& bank = duck.isDownSide() ? house->DownTs : house->UpTs;
    EXPECT_EQ(FreeSpots(bank), 2) << "its spot is taken from the tap on";

    struct Seen {
        D state;
        float seconds;
    };
    std::vector<Seen> seen{{duck.durkstate, 0}};
    float t = 0;
    // Notes the time at which each state is first seen, so a state lasts from its own entry to the
    // next one's. The final Swming is noted before the wait ends, which gives the last span its
    // end.
    ASSERT_TRUE(animaltest::StepUntil(world, 40, [&] {
        if (duck.durkstate != seen.back().state) seen.push_back({duck.durkstate, t});
        t += world.frame();
        return duck.durkstate == D::Swming;
    }));
    const D cycle[] = {D::WaterFly, D::DownLoad, D::Walk,    D::DownFoot,  D::Sleep,
                       D::UpFoot,   D::Walk,     D::WalkFly, D::DowmWater, D::Swming};
    // Must stop here on a mismatch, since the spans below pick states by position: 1 is DownLoad,
    // 4 is Sleep, and 8 needs entry 9 to end it.
    ASSERT_EQ(seen.size(), std::size(cycle));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].state, cycle[i]) << i;
    struct Span {
        std::size_t from;
        float lo, hi;
    };
    // The timed states: landing 1 s, sitting down 0.8 s, sleep 5 to 8 s, standing up 0.8 s, splash 0.4 s.
    for (const Span& s :
         {Span{1, 1, 1}, Span{3, 0.8f, 0.8f}, Span{4, 5, 8}, Span{5, 0.8f, 0.8f}, Span{8, 0.4f, 0.4f}}) {
        const float d = seen[s.from + 1].seconds - seen[s.from].seconds;
        EXPECT_GE(d, s.lo - 0.04f) << s.from;
        EXPECT_LE(d, s.hi + 0.04f) << s.from;
    }
    EXPECT_NEAR(engine::Vec2::Distance(duck.transform().position().xy(), tappedAt.xy()), 0, 0.06f)
        << "back where it was tapped";
    EXPECT_EQ(FreeSpots(bank), 3) << "the spot is free again";
    EXPECT_FALSE(duck.spot());
}

TEST(DurkAnimation, OutOfTheSwimATapOnlySquashesAndQuacks) {
    engine::TestWorld world(animaltest::WithContent());
    auto ducks = LoadPond();
    auto& duck = *ducks[0];
    duck.OnClick();
    world.StepSeconds(0.2f);
    ASSERT_EQ(duck.durkstate, D::WaterFly);
    // Remembered before the second tap, which must neither release the spot nor take another.
    const auto spot = duck.spot();
    animaltest::SoundLog sounds;
    duck.OnClick();
    sounds.Poll();
    EXPECT_TRUE(duck.GetComponent<engine::TweenScale>()->enabled());
    EXPECT_EQ(duck.durkstate, D::WaterFly);
    EXPECT_EQ(duck.spot(), spot) << "keeps its course and its spot";
}

TEST(DurkAnimation, ComingIntoViewASwimmingDuckHopsOnceAndStaysOnTheWater) {
    engine::TestWorld world(animaltest::WithContent());
    auto ducks = LoadPond();
    auto& duck = *ducks[0];
    const float waterY = duck.transform().position().y;
    animaltest::SoundLog sounds;
    for (int hop = 0; hop < 5; ++hop) {
        duck.OnBecameVisible();
        sounds.Poll();
        ASSERT_EQ(duck.durkstate, D::CarShow);
        float top = waterY;
        ASSERT_TRUE(animaltest::StepUntil(world, 2, [&] {
            top = std::max(top, duck.transform().position().y);
            return duck.durkstate == D::Swming;
        }));
        EXPECT_NEAR(top - waterY, 0.6f, 0.05f) << "rises 0.4 s at 1.5 units a second";
        EXPECT_NEAR(duck.transform().position().y, waterY, 1e-4f)
            << "the dive matches the rise, hop after hop";
        // Leaving the view lets the next OnBecameVisible start a new hop. waterY is measured once
        // before the loop, so even a small error per hop would add up over the five.
        duck.OnBecameInvisible();
    }
    EXPECT_EQ(sounds.Count("duck_fly_away"), 5);
    // Flying home it does not hop.
    duck.OnClick();
    world.StepSeconds(0.1f);
    duck.OnBecameVisible();
    EXPECT_EQ(duck.durkstate, D::WaterFly);
}

TEST(DurkAnimation, NoWingSoundOutOfView) {
    engine::TestWorld world(animaltest::WithContent());
    auto ducks = LoadPond();
    auto& duck = *ducks[0];
    animaltest::SoundLog sounds;
    // Not held by a camera: no wing sound, but the throttle runs.
    for (int i = 0; i < 150; ++i) {
        // The log is polled after each of the 150 calls, so a sound from any single call would be
        // counted.
        duck.PlayWingSound();
        sounds.Poll();
    }
    EXPECT_EQ(sounds.Count("duck_fly_away"), 0);
}

TEST(DurkAnimation, BouncingWithCrossedLimitsEndsGoingLeft) {
    engine::TestWorld world(animaltest::WithContent());
    auto ducks = LoadPond();
    auto& duck = *ducks[0];
    // The duck is at about x 3, below the left limit of 5 and above the right limit of 2, so both
    // turns apply and the one to the left has the last word.
    EXPECT_EQ(duck.BounceBetweenLimits(5, 2), engine::Vec2(-1, 0));
    duck.transform().SetLocalPosition({0.5f, 0, 0});
    EXPECT_EQ(duck.BounceBetweenLimits(1, 7), engine::Vec2(1, 0));
}

TEST(DurkHouse, FullBanksAndShortBanksNeverHangOrReadOutOfRange) {
    struct Case {
        const char* what;
        int up, down, ducks;
        // Each bank offers at most three spots, and a duck flies only if it gets one: 5 up and 0
        // down give 3, and 2 up and 1 down also give 3, leaving one of four ducks behind.
        int flying;  // ducks that leave the water
    };
    const Case cases[] = {
        {"two banks of three: six of seven ducks", 3, 3, 7, 6},
        {"one spot up, none down", 1, 0, 3, 1},
        {"no spots at all", 0, 0, 2, 0},
        {"banks of different lengths", 2, 1, 4, 3},
        {"more than three spots: only three are used", 5, 0, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TestWorld world(animaltest::WithContent());
        auto ducks = LoadPond({c.up, c.down, c.ducks});
        int flying = 0;
        for (auto* d : ducks) {
            // The taps follow one another with no step between them, so no duck can finish its
            // cycle and give a spot back before the last one has asked.
            d->OnClick();
            flying += d->durkstate == D::WaterFly;
        }
        EXPECT_EQ(flying, c.flying);
        std::set<engine::GameObject*> spots;
        for (auto* d : ducks)
            if (d->spot()) {
                EXPECT_TRUE(spots.insert(d->spot().get()).second) << "two ducks on one spot";
            }
    }
}
