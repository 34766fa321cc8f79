/*
 * Drives the farm tractor over field 4 with each seeder and checks when, where and how seeds drop.
 * The tests share one sequence: load the field with a tool, hold the right side of the screen
 * until the first plot stops the tractor in the GrowSeed state, choose a crop, then hold again so
 * the SowSeeds routine runs until the plot end. Drops are observed from outside, through changes
 * of the seeder's lastDropX and the children of the plot's seed holder. A fresh TestWorld is built
 * for every tool tried, so no field state is carried from one to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FieldTestKit.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/TweenAlpha.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/io/Settings.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CarGrowSeed.hpp"
#include "field/SceneData.hpp"
#include "field/SelectSeed.hpp"
#include "field/SoilLand.hpp"

using fieldtest::StepUntil;

namespace {

struct Drop {
    float x;                      // the seeder's x when it dropped
    std::vector<std::string> at;  // holders of the seeds dropped
};

// Field 4 is sown by default; a farm scene with the yellow tractor carrying `tool`.
struct Sowing {
    // The world and the tractor are only referred to, not owned, so a Sowing must not be used
    // after its world is gone.
    engine::TestWorld& w;
    CarController& car;
    // Null when the tractor carries no object of that name or the object has no CarGrowSeed.
    CarGrowSeed* seeder;

    static Sowing Load(engine::TestWorld& w, const std::string& tool) {
        auto& car = fieldtest::LoadField(w, "car04", tool);
        auto* obj = engine::GameObject::Find("yellowcar(Clone)/ToolGm/" + tool);
        return {w, car, obj ? obj->GetComponent<CarGrowSeed>() : nullptr};
    }
    // Presses finger 0 and leaves it down, so the tractor keeps driving right until Lift ends the
    // same finger.
    void Hold() { engine::Input::InjectTouch(0, fieldtest::ScreenRight(), engine::TouchPhase::Began); }
    void Lift() { engine::Input::InjectTouch(0, fieldtest::ScreenRight(), engine::TouchPhase::Ended); }
    SelectSeed* Button(const std::string& crop) {
        auto* b = engine::GameObject::Find("SeedChoice/" + crop);
        return b ? b->GetComponent<SelectSeed>() : nullptr;
    }
    // Taps a seed button where it stands on screen, once the row is in.
    bool Choose(const std::string& crop) {
        auto* b = engine::GameObject::Find("SeedChoice/" + crop);
        // The search assigns b again at each try, so b is set whenever this wait succeeds. If the
        // row has not come in within the limit, nothing is tapped and the driving finger stays
        // down.
        if (!StepUntil(w, 3, [&] { return (b = engine::GameObject::Find("SeedChoice/" + crop)) != nullptr; }))
            return false;
        // The button's screen position is read only after this pause, since a tap aimed while the
        // row still moves could miss.
        w.StepSeconds(1);
        // The driving finger goes up before the tap. A caller that wants to drive on after the
        // choice has to call Hold again.
        Lift();
        w.Step();
        fieldtest::Tap(w, 1, fieldtest::ScreenOf(*b));
        return true;
    }
};

// Lists the direct children in holder order. A holder that is not found gives an empty list too,
// so an empty result alone does not show that the holder exists.
std::vector<engine::GameObject*> SeedsUnder(const std::string& holder) {
    std::vector<engine::GameObject*> out;
    if (auto* h = engine::GameObject::Find(holder))
        for (auto* c : h->transform().children())
            out.push_back(&c->gameObject());
    return out;
}

// A seed without a sprite gives -1, which equals none of the orders expected here (25, 27 and 30).
int Order(engine::GameObject& g) {
    auto* sr = g.GetComponent<engine::SpriteRenderer>();
    return sr ? sr->sortingOrder : -1;
}

}  // namespace

TEST(Seeders, EachSowsThePlotsOfField4AfterTheChoice) {
    struct Case {
        const char* tool;
        float minGap;      // least distance between two drops
        bool offsetAdded;  // the seed's velocity is the tractor's plus the offset (else set outright)
        engine::Vec2 offset;
        int firstOrder;
    };
    // An offset is added to the tractor's velocity: at 2 to the right, a LightBlueSeeder seed
    // should leave at x 3 and y -1. BlueSeeder sets the velocity outright, so its empty offset is
    // never read.
    const Case cases[] = {
        {"LightBlueSeeder", 1.5f, true, {1, -1}, 27}, {"PurpleSeeder", 0.6f, true, {2, -2}, 27},
        {"BlueSeeder", 0.3f, false, {}, 25},          {"GreenSeeder", 1.0f, true, {1, 2}, 27},
        {"YellowSeeder", 0.7f, true, {2, 1}, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        engine::TestWorld world(fieldtest::WithContent());
        auto s = Sowing::Load(world, c.tool);
        ASSERT_NE(s.seeder, nullptr);
        // Saved before the first plot lowers them to 2 and 15, to compare with once the plot has
        // ended.
        const float speed = s.car.MaxSpeed, force = s.car.MaxForce;
        s.Hold();
        ASSERT_TRUE(StepUntil(world, 10, [&] { return s.car.carstate == CarState::GrowSeed; }));
        // Held at the first plot with the shade coming in; nothing drops before the choice.
        world.StepSeconds(0.2f);
        // Taken a moment after the stop, so that the last bit of rolling does not count as drift
        // in the check below.
        const float heldAt = s.car.transform().position().x;
        world.StepSeconds(0.4f);
        auto* shade = engine::GameObject::Find("SpriteShade")->GetComponent<engine::SpriteRenderer>();
        EXPECT_NEAR(shade->color().a, 0.4f, 0.01f);
        EXPECT_FLOAT_EQ(s.car.MaxSpeed, 2);
        EXPECT_FLOAT_EQ(s.car.MaxForce, 15);
        EXPECT_EQ(s.seeder->seedsDropped(), 0);
        EXPECT_NEAR(s.car.transform().position().x, heldAt, 0.05f);

        ASSERT_TRUE(s.Choose("Carrot"));
        // Leaving GrowSeed is the sign that the choice was taken; until then the tractor is held.
        ASSERT_TRUE(StepUntil(world, 1, [&] { return s.car.carstate != CarState::GrowSeed; }));
        EXPECT_TRUE(s.seeder->IsRoutineRunning("SowSeeds"));
        EXPECT_EQ(engine::Settings::GetString("scene4seedname"), "Carrot");

        // Drive over plot 1, watching each drop as it happens; the seeds fall through the ground here so
        // that their flight shows the velocity they were given.
        engine::Physics2D::IgnoreLayerCollision(10, engine::LayerFromName("Ground"));
        s.Hold();
        std::vector<float> drops;
        std::vector<std::string> badVelocity;
        // Starts from the value before any drop on this plot, so the first distance recorded is
        // measured from there and not from a real drop.
        float last = s.seeder->lastDropX;
        std::size_t seen = 0;
        auto* stop = engine::GameObject::Find("PlotStopTrigger1");
        ASSERT_NE(stop, nullptr);
        // The condition runs at each step and does the watching itself; only its last line decides
        // when the drive ends.
        ASSERT_TRUE(StepUntil(world, 20, [&] {
            if (s.seeder->lastDropX != last) {
                drops.push_back(s.seeder->lastDropX - last);
                last = s.seeder->lastDropX;
            }
            // The list is fetched anew at each step while seen keeps its place, so each seed is
            // checked once, on the step where it first appears. This relies on new seeds being
            // added at the end of the holder.
            auto seeds = SeedsUnder("ToolGm/LandSeedShow/Land1SeedShow");
            for (; seen < seeds.size(); ++seen) {
                auto& seed = *seeds[seen];
                EXPECT_EQ(Order(seed), c.firstOrder);
                auto v = seed.GetComponent<engine::Rigidbody2D>()->velocity();
                const engine::Vec2 car = s.car.CarBody->velocity();
                // A physics step or two of gravity may have passed since the drop.
                if (c.offsetAdded) {
                    // Gravity only pulls down, so y may be far lower but hardly higher. For an
                    // offset of 1, -1 and a tractor at 2, 0, x must lie within 2.85 to 3.15 and y
                    // within -1.6 to -0.9.
                    if (std::abs(v.x - (car.x + c.offset.x)) > 0.15f || v.y > car.y + c.offset.y + 0.1f ||
                        v.y < car.y + c.offset.y - 0.6f)
                        badVelocity.push_back(std::to_string(v.x) + "," + std::to_string(v.y));
                } else if (std::abs(v.x + 0.5f) > 0.05f && std::abs(v.x + 1) > 0.05f &&
                           std::abs(v.x) > 0.05f) {
                    // Reached when x is not within 0.05 of -0.5, -1 or 0: -0.52 passes, -0.7 is
                    // recorded. The tractor's speed plays no part.
                    badVelocity.push_back(std::to_string(v.x));
                }
            }
            return !stop->activeSelf();
        }));
        engine::Physics2D::IgnoreLayerCollision(10, engine::LayerFromName("Ground"), false);
        // The message is built only when the check fails, and the list then has at least one
        // entry, so front() is valid here.
        EXPECT_TRUE(badVelocity.empty()) << badVelocity.size() << " seeds, first " << badVelocity.front();
        // Without enough drops the loop below would pass with little or nothing compared. It
        // starts at 1 because entry 0 is not a distance between two drops.
        ASSERT_GE(drops.size(), 5u);
        for (std::size_t i = 1; i < drops.size(); ++i)
            EXPECT_GE(drops[i], c.minGap - 0.001f) << "drop " << i;

        // The plot end: routine stopped, caps back, the seeds settled in their holder.
        EXPECT_FALSE(s.seeder->IsRoutineRunning("SowSeeds"));
        EXPECT_FLOAT_EQ(s.car.MaxSpeed, speed);
        EXPECT_FLOAT_EQ(s.car.MaxForce, force);
        // Gives the last drops time to change from their first sorting order to 30.
        world.StepSeconds(0.3f);
        auto seeds = SeedsUnder("ToolGm/LandSeedShow/Land1SeedShow");
        ASSERT_GE(seeds.size(), 5u);
        // The seeds of a drop whose wait the plot end cut short keep their first order.
        int settled = 0;
        for (auto* seed : seeds) {
            EXPECT_EQ(seed->name(), "Carrot");
            settled += Order(*seed) == 30;
        }
        // Two seeds at most may still have their first order: of 9 seeds, at least 7 must have
        // reached 30.
        EXPECT_GE(settled, static_cast<int>(seeds.size()) - 2);
        // The next plot starts sowing at once, into the next holder.
        ASSERT_TRUE(StepUntil(world, 5, [&] { return s.seeder->IsRoutineRunning("SowSeeds"); }));
        // The choice is asked for once; the second plot sows with the same crop and does not hold
        // the tractor.
        EXPECT_EQ(s.car.carstate == CarState::GrowSeed, false);
        ASSERT_TRUE(
            StepUntil(world, 5, [&] { return !SeedsUnder("ToolGm/LandSeedShow/Land2SeedShow").empty(); }));
    }
}

namespace {

// Counts the drops of a seeder while the tractor drives over plot 1 of field 4, after the choice.
std::vector<float> DropsOverPlotOne(Sowing& s, const std::function<void()>& afterChoice = {}) {
    // Despite the word count, the result is the distance between successive values of lastDropX.
    // It is also empty when the plot was never reached or the choice failed, so a caller that
    // expects no drops must check separately that the plot was driven over.
    std::vector<float> gaps;
    s.Hold();
    if (!StepUntil(s.w, 10, [&] { return s.car.carstate == CarState::GrowSeed; })) return gaps;
    if (!s.Choose("Wheat")) return gaps;
    StepUntil(s.w, 1, [&] { return s.car.carstate != CarState::GrowSeed; });
    // Runs after the choice is taken but before the finger goes down again, so a seeder can be
    // altered before the drive over the plot.
    if (afterChoice) afterChoice();
    s.Hold();
    float last = s.seeder->lastDropX;
    // Looked up before the drive and kept, because the trigger is switched off at the plot end and
    // a search by name then finds nothing.
    auto* stop = engine::GameObject::Find("PlotStopTrigger1");
    StepUntil(s.w, 20, [&] {
        if (s.seeder->lastDropX != last) {
            gaps.push_back(s.seeder->lastDropX - last);
            last = s.seeder->lastDropX;
        }
        return !stop || !stop->activeSelf();
    });
    return gaps;
}

}  // namespace

TEST(Seeders, NothingDropsWhileTheDispenserStaysShut) {
    // Each dispenser swapped for one that never leaves its resting place.
    struct Case {
        const char* tool;
        // Receives the seeder and a spare object that carries the replacement tween.
        std::function<void(CarGrowSeed&, engine::GameObject&)> shut;
        float onlyBeyond;  // drops still allowed this far apart (0: none at all)
    };
    // Each replacement tween has equal ends, so playing it in either direction leaves the
    // dispenser where it is. BlueSeeder is not in the table; its pockets have a test of their own
    // below.
    const Case cases[] = {
        {"LightBlueSeeder",
         [](CarGrowSeed& c, engine::GameObject& jam) {
             auto& t = jam.AddComponent<engine::TweenPosition>();
             t.from = t.to = {0, -1.7f, 0};
             jam.transform().SetLocalPosition(t.from);
             // A cast to a reference throws if the seeder is of another class, so a wrong pairing
             // in the table cannot pass unnoticed. The tween belongs to jam, which lives in the
             // world and outlasts this call.
             dynamic_cast<LightBlueCarGrowSeed&>(c).Tp = &t;
         },
         2},
        {"PurpleSeeder",
         [](CarGrowSeed& c, engine::GameObject& jam) {
             auto& t = jam.AddComponent<engine::TweenRotation>();
             t.from = t.to = 10;
             jam.transform().SetLocalRotation(10);
             // The whole list is replaced by this one tween, so the seeder's own discs no longer
             // have a say.
             dynamic_cast<PurpleCarGrowSeed&>(c).Tps = {&t};
         },
         0},
        {"GreenSeeder",
         [](CarGrowSeed& c, engine::GameObject& jam) {
             auto& t = jam.AddComponent<engine::TweenRotation>();
             t.from = t.to = 0;
             dynamic_cast<GreenCarGrowSeed&>(c).Tps = {&t};
         },
         0},
        {"YellowSeeder",
         [](CarGrowSeed& c, engine::GameObject& jam) {
             auto& t = jam.AddComponent<engine::TweenPosition>();
             t.from = t.to = {0, -2.0f, 0};
             jam.transform().SetLocalPosition(t.from);
             dynamic_cast<YellowGrowSeedCar&>(c).Tps = {&t};
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        engine::TestWorld world(fieldtest::WithContent());
        auto s = Sowing::Load(world, c.tool);
        ASSERT_NE(s.seeder, nullptr);
        auto& jam = world.Create("Jam");
        auto gaps = DropsOverPlotOne(s, [&] { c.shut(*s.seeder, jam); });
        // The trigger can no longer be found once the plot end has switched it off. Without this
        // check, a tractor that never got there would pass as one that dropped nothing.
        ASSERT_FALSE(engine::GameObject::Find("PlotStopTrigger1")) << "plot 1 was not driven over";
        if (c.onlyBeyond == 0) {
            EXPECT_TRUE(gaps.empty()) << gaps.size() << " drops";
        } else {
            ASSERT_FALSE(gaps.empty());
            // The limit is stricter than the usual one: LightBlueSeeder normally drops from 1.5
            // apart, but here every distance must exceed 2.
            for (float g : gaps)
                EXPECT_GT(g, c.onlyBeyond);
        }
    }
}

TEST(Seeders, TheSeedWheelNeverDropsTwiceInARowFromOnePocketAtOneExit) {
    // A wide catch lets every pocket meet the exit at every pass; with one pocket, the pair is always the
    // last one (exit 0, pocket 0 to begin with) and nothing drops; with two, each pass drops both but
    // the very first pocket.
    for (int pockets : {1, 2}) {
        SCOPED_TRACE(pockets);
        engine::TestWorld world(fieldtest::WithContent());
        auto s = Sowing::Load(world, "BlueSeeder");
        auto* blue = dynamic_cast<BlueCarGrowSeed*>(s.seeder);
        ASSERT_NE(blue, nullptr);
        blue->DisTance = 10;
        blue->GrowPos.resize(static_cast<std::size_t>(pockets));
        auto gaps = DropsOverPlotOne(s);
        // lastDropX moves at each pass even if no seed falls, so the number of gaps counts passes.
        // That is how one pocket can give five or more gaps and still no seeds.
        ASSERT_GE(gaps.size(), 5u);
        const auto seeds = SeedsUnder("ToolGm/LandSeedShow/Land1SeedShow").size();
        // With two pockets, 6 passes give 2 * 6 - 1 = 11 seeds, or 10 if the last pass is cut
        // short.
        if (pockets == 1)
            EXPECT_EQ(seeds, 0u);
        else
            // The plot end may cut the last pass short.
            EXPECT_TRUE(seeds == 2 * gaps.size() - 1 || seeds == 2 * gaps.size() - 2) << seeds;
    }
}

TEST(Seeders, ARestartWhileSowingLeavesOneRun) {
    engine::TestWorld world(fieldtest::WithContent());
    auto s = Sowing::Load(world, "GreenSeeder");
    DropsOverPlotOne(s, [&] {
        // A failed ASSERT in here leaves only this function; the drive over the plot still goes
        // on.
        ASSERT_EQ(s.seeder->sowingRuns(), 1);
        s.seeder->StartSowing();
        EXPECT_EQ(s.seeder->sowingRuns(), 1);
        // Starts the routine by its name, the second way in besides StartSowing; neither may add a
        // run to the one going.
        s.seeder->gameObject().SendMessage("SowSeeds");
        EXPECT_EQ(s.seeder->sowingRuns(), 1);
    });
    EXPECT_EQ(s.seeder->sowingRuns(), 0) << "the plot end stops it";
}

TEST(Seeders, DrivingBackBeforeThePlotRestoresTheSpeedWithOneSpeedUp) {
    engine::TestWorld world(fieldtest::WithContent());
    auto s = Sowing::Load(world, "PurpleSeeder");
    s.Hold();
    ASSERT_TRUE(StepUntil(world, 10, [&] { return s.car.carstate == CarState::GrowSeed; }));
    ASSERT_TRUE(s.Choose("Corn"));
    ASSERT_TRUE(StepUntil(world, 1, [&] { return s.car.carstate != CarState::GrowSeed; }));
    s.Hold();
    world.StepSeconds(1.5f);
    s.Lift();
    world.StepSeconds(1.5f);
    // Letting go of the screen does not give the speed back; the low cap stays as long as the
    // seeder has not gone back past the plot start.
    EXPECT_FLOAT_EQ(s.car.MaxSpeed, 2);
    // Every speed-up sound played left of the plot start (the tractor's own, when a finger starts it,
    // plays where it stands): one sound object each.
    std::set<std::uint64_t> speedUps;
    auto countSpeedUps = [&] {
        // The root is looked up at each step, and a step without one simply counts nothing.
        if (auto* root = engine::GameObject::Find("Audio Root"))
            for (auto* c : root->transform().children())
                if (c->gameObject().name() == "Audio:tractor_speed_up" &&
                    s.seeder->transform().position().x < s.seeder->plotStartX)
                    speedUps.insert(c->gameObject().InstanceId());
    };
    engine::Input::InjectTouch(0, fieldtest::ScreenLeft(), engine::TouchPhase::Began);
    // Counting at every step also catches a sound object that is gone again before the wait ends.
    ASSERT_TRUE(StepUntil(world, 6, [&] {
        countSpeedUps();
        return s.seeder->transform().position().x < s.seeder->plotStartX - 0.5f;
    }));
    EXPECT_FLOAT_EQ(s.car.MaxSpeed, 8);
    EXPECT_FLOAT_EQ(s.car.MaxForce, 50);
    engine::Input::InjectTouch(0, fieldtest::ScreenLeft(), engine::TouchPhase::Ended);
    // The condition is never true, so this is a plain wait of 1.5 seconds that keeps counting; its
    // result is ignored on purpose.
    StepUntil(world, 1.5f, [&] {
        countSpeedUps();
        return false;
    });
    EXPECT_EQ(speedUps.size(), 1u) << "one speed-up per return, however long the tractor stays back";
    s.Hold();
    ASSERT_TRUE(StepUntil(world, 6,
                          [&] { return s.seeder->transform().position().x > s.seeder->plotStartX + 0.5f; }));
    // Crossing the plot start to the right again must lower both caps a second time, not just on
    // first arrival.
    EXPECT_FLOAT_EQ(s.car.MaxSpeed, 2);
    EXPECT_FLOAT_EQ(s.car.MaxForce, 15);
}

TEST(Seeders, ALaterPlotStartBrakesAFastTractorDownToTwo) {
    engine::TestWorld world(fieldtest::WithContent());
    auto s = Sowing::Load(world, "YellowSeeder");
    s.Hold();
    ASSERT_TRUE(StepUntil(world, 10, [&] { return s.car.carstate == CarState::GrowSeed; }));
    ASSERT_TRUE(s.Choose("Corn"));
    ASSERT_TRUE(StepUntil(world, 1, [&] { return s.car.carstate != CarState::GrowSeed; }));
    s.Hold();
    auto* start = engine::GameObject::Find("PlotStartTrigger1");
    ASSERT_NE(start, nullptr);
    // Position and pointer are taken while the trigger is still active, since reaching it switches
    // it off.
    const float startX = start->transform().position().x;
    ASSERT_TRUE(StepUntil(world, 20, [&] { return s.seeder->transform().position().x > startX - 0.8f; }));
    // Three times the sowing cap of 2, set just before the trigger, so that the plot start has
    // real braking to do.
    s.car.CarBody->SetVelocityX(6);
    ASSERT_TRUE(StepUntil(world, 1, [&] { return !start->activeSelf(); }));
    EXPECT_FLOAT_EQ(s.seeder->plotStartX, startX);
    world.StepSeconds(0.1f);
    // From 6, the speed must fall by more than 0.8 in the first 0.1 seconds and be down to about 2
    // after 0.45 seconds in all.
    EXPECT_LT(s.car.BodyVelocityX(), 5.2f);
    world.StepSeconds(0.35f);
    EXPECT_LE(s.car.BodyVelocityX(), 2.05f);
    EXPECT_GT(s.car.BodyVelocityX(), 1.2f) << "braked to 2, not stopped";
    EXPECT_EQ(s.car.carstate, CarState::RightMove) << "a later plot does not hold the tractor";
}

TEST(Seeders, TheYellowDiscLowersOverAPlotItHasSownWithoutDropping) {
    engine::TestWorld world(fieldtest::WithContent());
    auto s = Sowing::Load(world, "YellowSeeder");
    auto* yellow = dynamic_cast<YellowGrowSeedCar*>(s.seeder);
    ASSERT_NE(yellow, nullptr);
    // Trigger and plot are looked up before the drive, as the trigger cannot be found by name
    // afterwards.
    auto* stop = engine::GameObject::Find("PlotStopTrigger1");
    auto* plot = engine::GameObject::Find("SoilLand1")->GetComponent<SoilLand>();
    bool sawLowering = false;
    int dropsAfterEnd = -1;
    DropsOverPlotOne(s);
    ASSERT_FALSE(stop->activeSelf());
    EXPECT_TRUE(plot->Growed) << "the plot end marks the plot sown";
    // Taken right after the plot end, so that any later drop shows up as a difference.
    const int dropped = s.seeder->seedsDropped();
    // Still over plot 1, driving on: the disc goes down again, but nothing is sown twice.
    StepUntil(world, 0.3f, [&] {
        // Lowering means that the seeder still has plot 1 as its current soil while the disc's
        // tween is running forward. The wait stops at the first such step, and its outcome is
        // checked through sawLowering.
        auto& disc = *yellow->Tps[0];
        if (yellow->NowSoilLand.get() == &plot->gameObject() && disc.enabled() && disc.isForward())
            sawLowering = true;
        return sawLowering;
    });
    dropsAfterEnd = s.seeder->seedsDropped() - dropped;
    EXPECT_TRUE(sawLowering);
    EXPECT_EQ(dropsAfterEnd, 0);
}
