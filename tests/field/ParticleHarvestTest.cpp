#include <gtest/gtest.h>

#include <string>

#include "HarvestKit.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "field/GetSeed.hpp"
#include "field/SeedBeget.hpp"

using fieldtest::StepUntil;
using harvesttest::Rig;

namespace {

const char* const kCrops[] = {"Corn",  "Wheat",  "Soybean",   "Carrot",
                              "Chili", "Cotton", "Sunflower", "Saccharum"};

// A particle harvester with one crop stream per crop, each named after its crop.
GetSeed* AddParticleHarvester(engine::GameObject& collector, bool streams = true) {
    auto& h = collector.AddComponent<GetSeed>();
    if (streams)
        for (const char* crop : kCrops) {
            auto& g = engine::GameObject::Create(std::string(crop) + "Ps");
            g.transform().SetParent(&collector.transform(), false);
            auto& ps = g.AddComponent<engine::ParticleSystem>();
            ps.playOnAwake = false;
            ps.rateOverTime = 0;
            h.PsList.push_back(&ps);
        }
    return &h;
}

struct Harvest {
    Rig rig;
    GetSeed* h;
};

Harvest Make(engine::TestWorld& w, const std::string& seed, bool streams = true) {
    GetSeed* h = nullptr;
    Rig r =
        harvesttest::MakeRig(w, seed, [&](engine::GameObject& c) { h = AddParticleHarvester(c, streams); });
    w.Step();
    return {r, h};
}

// Steps until the emission changes; the new value (or the old one when it never changed).
float NextRate(engine::TestWorld& w, GetSeed& h) {
    const float before = h.rate();
    StepUntil(w, 0.5f, [&] { return h.rate() != before; });
    return h.rate();
}

}  // namespace

// Per crop: the stream rises towards its cap while driving over the crop, falls by the crop's idle fall
// when standing, falls away behind the crop past its behind limit, and drains by its end fall after the
// plot end, when the routine ends.
TEST(ParticleHarvest, EachCropRisesFallsAndDrainsByItsOwnRates) {
    struct Case {
        const char* crop;
        float cap;
        float idleFall;  // the fall from the cap when standing (high above MaxEmission, else low)
        float endFall;
        bool fallsAtBehind03;  // 0.3 behind the crop counts as away
    };
    const Case cases[] = {
        {"Corn", 6, 3, 3, false},         {"Wheat", 20, 12, 10, false},  {"Soybean", 11, 6, 3, false},
        {"Carrot", 9, 1, 3, true},        {"Chili", 11, 6, 4, false},    {"Cotton", 7, 3, 4, false},
        {"Sunflower", 20, 12, 10, false}, {"Saccharum", 6, 5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crop);
        engine::TestWorld world(fieldtest::WithContent());
        auto [r, h] = Make(world, c.crop);
        r.car->carstate = CarState::RightMove;
        h->OnTriggerEnter2D(*r.start);
        ASSERT_TRUE(h->IsRoutineRunning(std::string("Start") + c.crop));
        EXPECT_TRUE(h->cropParticles()->isPlaying());
        EXPECT_NE(h->cropParticles()->gameObject().name().find(c.crop), std::string::npos);
        EXPECT_FLOAT_EQ(r.car->MaxSpeed, 4);
        EXPECT_FLOAT_EQ(r.car->MaxForce, 15);

        h->OnTriggerEnter2D(*r.crop);
        EXPECT_FLOAT_EQ(h->rate(), 10) << "a ripe crop touch jumps to MaxEmission";
        // 5 a second in passes of 0.1 s, up to the cap.
        EXPECT_FLOAT_EQ(NextRate(world, *h), std::min(10.5f, c.cap));
        world.StepSeconds(3);
        EXPECT_FLOAT_EQ(h->rate(), c.cap);

        r.car->carstate = CarState::Idel;
        EXPECT_NEAR(NextRate(world, *h), c.cap - c.idleFall * 0.1f, 1e-4f);

        // Rolling 0.3 behind the crop: away only for the carrot (behind limit 0.1), so the rest rise.
        r.MoveTo(0.2f);
        r.body->SetVelocity({1.2f, 0});
        r.car->carstate = CarState::Normal;
        const float before = h->rate();
        const float after = NextRate(world, *h);
        if (c.fallsAtBehind03)
            EXPECT_NEAR(after, before - 0.8f, 1e-4f);
        else
            EXPECT_NEAR(after, std::min(before + 0.5f, c.cap), 1e-4f);

        // The plot end: caps back at once, the rate cut to MaxEmission, then drained to zero.
        r.body->SetVelocity({0, 0});
        r.MoveTo(0.5f);
        r.car->carstate = CarState::RightMove;
        world.StepSeconds(3);
        h->OnTriggerEnter2D(*r.stop);
        EXPECT_FLOAT_EQ(r.car->MaxSpeed, 8);
        EXPECT_FLOAT_EQ(r.car->MaxForce, 50);
        EXPECT_NEAR(NextRate(world, *h), std::min(c.cap, 10.f) - c.endFall * 0.1f, 1e-4f);
        ASSERT_TRUE(StepUntil(world, 5, [&] { return !h->harvesting(); }));
        EXPECT_FLOAT_EQ(h->rate(), 0);
        EXPECT_FALSE(h->IsStopping);
    }
}

TEST(ParticleHarvest, OnlyATouchRaisesTheStreamAndATouchNeverLowersIt) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Wheat");
    r.car->carstate = CarState::RightMove;
    h->OnTriggerEnter2D(*r.start);
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(h->rate(), 0) << "driving over the crop with no touch raises nothing";
    h->OnTriggerEnter2D(*r.crop);
    world.StepSeconds(1);
    const float high = h->rate();
    ASSERT_GT(high, 10);
    h->OnTriggerEnter2D(*r.crop);
    EXPECT_FLOAT_EQ(h->rate(), high) << "above MaxEmission a touch leaves the rate";
}

TEST(ParticleHarvest, TheLoopSoundsOnlyOnRipeGroundWithAStrongStream) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    r.car->carstate = CarState::RightMove;
    h->OnTriggerEnter2D(*r.start);
    h->OnTriggerEnter2D(*r.ground);
    h->OnTriggerEnter2D(*r.crop);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(h->soundStopped());
    h->OnTriggerExit2D(*r.ground);
    EXPECT_TRUE(h->soundStopped()) << "leaving the plot's ground stops the loop";
    EXPECT_FALSE(h->onRipeCrop());
    world.StepSeconds(0.3f);
    EXPECT_TRUE(h->soundStopped());
}

TEST(ParticleHarvest, BackingOutOfThePlotGivesTheSpeedBackWithOneSpeedUp) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    r.car->carstate = CarState::RightMove;
    h->OnTriggerEnter2D(*r.start);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 4);
    r.car->carstate = CarState::LeftMove;
    r.MoveTo(-1);
    world.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 8);
    EXPECT_EQ(harvesttest::Playing("tractor_speed_up"), 1);
    world.StepSeconds(0.5f);
    EXPECT_EQ(harvesttest::Playing("tractor_speed_up"), 1) << "once, not again while outside";
    r.car->carstate = CarState::RightMove;
    r.MoveTo(1);
    world.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 4) << "driving in again slows it again";
}

TEST(ParticleHarvest, MaxEmissionComesFromTheFirstCropPieceOrStaysTen) {
    {
        engine::TestWorld world(fieldtest::WithContent());
        auto [r, h] = Make(world, "Corn");
        EXPECT_FLOAT_EQ(h->MaxEmission, 10) << "no crop piece in the scene keeps the default";
    }
    engine::TestWorld world(fieldtest::WithContent());
    world.Create("Piece").AddComponent<SeedBeget>().speed = 7;
    auto [r, h] = Make(world, "Corn");
    EXPECT_FLOAT_EQ(h->MaxEmission, 7);
    h->OnTriggerEnter2D(*r.start);
    h->OnTriggerEnter2D(*r.crop);
    EXPECT_FLOAT_EQ(h->rate(), 7);
}

// No stream to show (no particle systems, or none for the seed): a warning, and the plot still runs
// its course and gives the speed back.
TEST(ParticleHarvest, NoCropParticlesWarnAndThePlotStillEnds) {
    for (bool streams : {false, true}) {
        SCOPED_TRACE(streams ? "seed without a stream" : "no particle systems");
        engine::TestWorld world(fieldtest::WithContent());
        // The release build switches the log off once the root stands; keep it on to see the warning.
        App::Data();
        engine::Log::SetEnabled(true);
        auto [r, h] = Make(world, streams ? "Banana" : "Corn", streams);
        EXPECT_TRUE(world.SawWarning("no crop particles")) << "the warning names the lack";
        EXPECT_EQ(h->cropParticles(), nullptr);
        h->OnTriggerEnter2D(*r.start);
        h->OnTriggerEnter2D(*r.crop);
        world.StepSeconds(0.5f);
        h->OnTriggerEnter2D(*r.stop);
        EXPECT_FLOAT_EQ(r.car->MaxSpeed, 8);
        EXPECT_TRUE(StepUntil(world, 5, [&] { return !h->harvesting(); }));
        // The corn routine drains its stand-in stream and ends; an unknown seed never started one.
        if (!streams) {
            EXPECT_FALSE(h->IsStopping);
        }
    }
}

TEST(ParticleHarvest, ALateRipeTouchAfterTheRoutineEndedStopsAgain) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    r.car->carstate = CarState::RightMove;
    h->OnTriggerEnter2D(*r.start);
    h->OnTriggerEnter2D(*r.stop);
    ASSERT_TRUE(StepUntil(world, 5, [&] { return !h->harvesting(); }));
    // Backing over the crop behind the plot end.
    h->OnTriggerEnter2D(*r.ground);
    h->OnTriggerEnter2D(*r.crop);
    EXPECT_FLOAT_EQ(h->rate(), 10);
    world.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(h->rate(), 0) << "with no routine the stream must not run for good";
    EXPECT_TRUE(h->soundStopped());
}

TEST(ParticleHarvest, AFieldOutsideOneToFourChoosesNothing) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    for (int line : {0, 5}) {
        h->SetLineNumber(line);
        h->OnTriggerEnter2D(*r.start);
        r.start->gameObject().SetActive(true);
        EXPECT_FALSE(h->harvesting()) << line;
    }
}
