#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HarvestKit.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/YellowGetSeed.hpp"

using fieldtest::StepUntil;
using harvesttest::Rig;

namespace {

struct Harvest {
    Rig rig;
    YellowGetSeed* h;
};

Harvest Make(engine::TestWorld& w, const std::string& seed) {
    YellowGetSeed* h = nullptr;
    Rig r = harvesttest::MakeRig(w, seed, [&](engine::GameObject& c) {
        h = &c.AddComponent<YellowGetSeed>();
        auto& mouth = engine::GameObject::Create("ProduceTs");
        mouth.transform().SetParent(&c.transform(), false);
        mouth.transform().SetLocalPosition({-0.4f, 1.2f, 0});
        h->Ts = &mouth;
        h->PosTs = &mouth;
    });
    w.Step();
    return {r, h};
}

// Holds the stand-in tractor over the crop while it "rolls" at 1.2 units a second, so that the
// controller keeps it in Normal.
void Coast(engine::TestWorld& w, Rig& r, float seconds, YellowGetSeed& h) {
    r.body->SetVelocity({1.2f, 0});
    r.car->carstate = CarState::Normal;
    StepUntil(w, seconds, [&] {
        r.MoveTo(0.5f);
        return h.IsIdle;
    });
    r.body->SetVelocity({0, 0});
}

struct Case {
    const char* crop;
    const char* routine;
    const char* produce;
    int slot;
    int standingPieces;  // pieces from a touch until standing idles it
    float stopReset;
    int endPieces;  // pieces after a plot end met right after a touch
    float endReset;
    float awayLimit;
    float coastRate;
};
// Worked out from each crop's rates: a pass adds rate x 0.02 s to the interval.
const Case kCases[] = {
    {"Corn", "HarvestCorn", "GetCorn", 0, 4, 0.2f, 2, 0.8f, 0.8f, 2},
    {"Wheat", "HarvestWheat", "GetWheat", 1, 6, 1.0f, 5, 0.1f, 1.0f, 2},
    {"Soybean", "HarvestSoybean", "GetSoybean", 2, 5, 0.8f, 4, 0.1f, 0.8f, 4},
    {"Carrot", "HarvestCarrot", "GetCarrot", 0, 4, 0.8f, 3, 0.2f, 0.8f, 4},
    {"Chili", "HarvestChili", "GetChili", 2, 6, 0.8f, 5, 0.1f, 0.8f, 2},
    {"Cotton", "HarvestCotton", "GetCotton", 2, 4, 0.8f, 4, 0.1f, 0.8f, 2},
    {"Sunflower", "HarvestSunflower", "GetSunflower", 1, 6, 1.0f, 2, 0.1f, 1.0f, 1},
    {"Saccharum", "HarvestSaccharum", "GetSaccharum", 0, 4, 0.8f, 1, 0.8f, 0.8f, 4},
};

int Spawned(engine::TestWorld& w, YellowGetSeed& h, float seconds, bool untilIdle) {
    const int before = h.spawnedCount();
    StepUntil(w, seconds, [&] { return untilIdle ? h.IsIdle : !h.harvesting(); });
    return h.spawnedCount() - before;
}

}  // namespace

TEST(ProduceHarvest, EachCropPacesItsPiecesByItsOwnTable) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.crop);
        engine::TestWorld world(fieldtest::WithContent());
        auto [r, h] = Make(world, c.crop);
        const auto slot = static_cast<std::size_t>(c.slot);

        // Plot start: slowed, the crop's routine idles and nothing comes out until a touch.
        r.car->carstate = CarState::Idel;
        h->OnTriggerEnter2D(*r.start);
        EXPECT_FLOAT_EQ(r.car->MaxSpeed, 5);
        EXPECT_FLOAT_EQ(r.car->MaxForce, 20);
        ASSERT_TRUE(h->IsRoutineRunning(c.routine));
        world.StepSeconds(0.5f);
        EXPECT_EQ(h->spawnedCount(), 0);

        // Standing on ripe crop: the interval grows by the stop rate until the harvester idles.
        h->OnTriggerEnter2D(*r.crop);
        EXPECT_FLOAT_EQ(h->timer[slot], c.slot == 0 ? 0.2f : 0.1f);
        EXPECT_EQ(Spawned(world, *h, 10, true), c.standingPieces);
        EXPECT_FLOAT_EQ(h->timer[slot], c.stopReset);
        world.StepSeconds(0.5f);
        EXPECT_EQ(Spawned(world, *h, 0, true), 0) << "idle makes nothing";

        // Driving on, far ahead of the last ripe piece: the interval reaches the away limit.
        h->OnTriggerEnter2D(*r.crop);
        r.car->carstate = CarState::RightMove;
        r.MoveTo(3);
        Spawned(world, *h, 20, true);
        EXPECT_FLOAT_EQ(h->timer[slot], c.awayLimit);

        // Coasting over the crop lengthens the interval by the coast rate and idles every crop at 0.8 s
        // (cotton adds its own 4 a pass on top).
        h->OnTriggerEnter2D(*r.crop);
        const int before = h->spawnedCount();
        r.body->SetVelocity({1.2f, 0});
        r.car->carstate = CarState::Normal;
        // The routine may still sleep out the last long interval before its next pass.
        ASSERT_TRUE(StepUntil(world, 1.5f, [&] {
            r.MoveTo(0.5f);
            return h->spawnedCount() > before;
        }));
        const float first = c.slot == 0 ? 0.2f : 0.1f;
        const float cotton = std::string(c.crop) == "Cotton" ? 4 : 0;
        EXPECT_NEAR(h->timer[slot], first + (c.coastRate + cotton) * 0.02f, 1e-4f);
        Coast(world, r, 20, *h);
        EXPECT_TRUE(h->IsIdle);
        EXPECT_FLOAT_EQ(h->timer[slot], 0.8f);

        // The plot end right after a touch: a last few pieces, then the speed back and the routine ends.
        h->OnTriggerEnter2D(*r.crop);
        h->OnTriggerEnter2D(*r.stop);
        EXPECT_FLOAT_EQ(r.car->MaxSpeed, 5) << "the routine gives the speed back at its end";
        EXPECT_EQ(Spawned(world, *h, 10, false), c.endPieces);
        EXPECT_FALSE(h->harvesting());
        EXPECT_FLOAT_EQ(h->timer[slot], c.endReset);
        EXPECT_FLOAT_EQ(r.car->MaxSpeed, 8);
        EXPECT_FLOAT_EQ(r.car->MaxForce, 50);

        // Every piece was this crop's produce.
        for (auto& [key, pieces] : h->PoolList)
            EXPECT_EQ(key, std::string(c.produce) + "(Clone)");
    }
}

TEST(ProduceHarvest, CottonGivesALimitedRunEvenDrivingOverTheCrop) {
    {
        engine::TestWorld world(fieldtest::WithContent());
        auto [r, h] = Make(world, "Cotton");
        r.car->carstate = CarState::RightMove;
        h->OnTriggerEnter2D(*r.start);
        h->OnTriggerEnter2D(*r.crop);
        // 0.1 s growing by 4 x 0.02 each pass reaches 0.8 at the ninth.
        EXPECT_EQ(Spawned(world, *h, 20, true), 9);
    }
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, corn] = Make(world, "Corn");
    r.car->carstate = CarState::RightMove;
    corn->OnTriggerEnter2D(*r.start);
    corn->OnTriggerEnter2D(*r.crop);
    world.StepSeconds(5);
    EXPECT_FALSE(corn->IsIdle) << "corn keeps going while driving over the crop";
    EXPECT_GE(corn->spawnedCount(), 20);
}

// Pieces come from the pool when one has landed: every clone made is either in flight or waiting in
// the pool, no more are made once the first have come back, and the first piece back is the first
// reused.
TEST(ProduceHarvest, ThePoolMakesOnlyAsManyPiecesAsFlyAtOnce) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Wheat");
    r.car->carstate = CarState::RightMove;
    h->OnTriggerEnter2D(*r.start);
    h->OnTriggerEnter2D(*r.crop);
    engine::GameObject* firstBack = nullptr;
    bool firstReused = false;
    int madeAtThree = 0;
    for (float t = 0; t < 6; t += world.frame()) {
        world.Step();
        auto& pool = h->PoolList["GetWheat(Clone)"];
        if (!firstBack && !pool.empty()) firstBack = pool.front().get();
        if (firstBack && !firstReused && firstBack->activeSelf()) firstReused = true;
        int flying = 0;
        for (auto* p : h->Ts->transform().children())
            if (p->gameObject().activeSelf()) ++flying;
        ASSERT_EQ(h->madeCount(), flying + static_cast<int>(pool.size())) << "at " << t;
        if (t < 3) madeAtThree = h->madeCount();
    }
    EXPECT_GE(h->spawnedCount(), 50) << "a piece every 0.1 s";
    EXPECT_EQ(h->madeCount(), madeAtThree) << "once pieces come back none are made";
    EXPECT_LE(h->madeCount(), 13) << "0.5 s of flight and 0.7 s of puff at 0.1 s apart";
    EXPECT_TRUE(firstReused) << "the first piece back goes out again";
}

TEST(ProduceHarvest, APieceLandsPuffsAndReturnsAfterPointSeven) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    h->SpawnProduce("GetCorn", {1.667f, 1.667f, 0});
    auto& pool = h->PoolList["GetCorn(Clone)"];
    ASSERT_EQ(h->Ts->transform().childCount(), 1);
    auto* piece = &h->Ts->transform().children().front()->gameObject();
    EXPECT_EQ(piece->name(), "GetCorn(Clone)");
    EXPECT_FLOAT_EQ(piece->transform().localScale().x, 1.667f);
    auto* flight = piece->GetComponent<engine::TweenPosition>();
    ASSERT_NE(flight, nullptr);
    ASSERT_TRUE(StepUntil(world, 2, [&] {
        return !piece->GetComponent<engine::SpriteRenderer>()->enabled();
    })) << "landing hides the sprite";
    world.StepSeconds(0.6f);
    EXPECT_TRUE(pool.empty());
    world.StepSeconds(0.2f);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_FLOAT_EQ(flight->tweenFactor(), 0) << "back at the start of its flight";
}

// Pieces start at the attachment's point wherever the tractor is, not where it was.
TEST(ProduceHarvest, PiecesAppearAtTheAttachmentAsTheTractorMoves) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    for (float x : {0.5f, 12.f}) {
        r.MoveTo(x);
        world.Step();
        h->SpawnProduce("GetCorn", {1, 1, 0});
        auto children = h->Ts->transform().children();
        auto* piece = children.back();
        EXPECT_NEAR(piece->position().x, x - 0.4f, 0.3f) << x;
    }
}

TEST(ProduceHarvest, AProduceNameWithoutATemplateMakesNothing) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    r.data->SecondToolGetSeeds.clear();
    h->SpawnProduce("GetCorn", {1, 1, 0});
    EXPECT_EQ(h->madeCount(), 0);
    EXPECT_EQ(h->Ts->transform().childCount(), 0);
}

// A seed of no crop starts no routine; the plot end must still give the vehicle its speed back.
TEST(ProduceHarvest, AnUnknownSeedLeavesTheSpeedRestoredAtThePlotEnd) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Banana");
    h->OnTriggerEnter2D(*r.start);
    EXPECT_FALSE(h->harvesting());
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 5);
    h->OnTriggerEnter2D(*r.stop);
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 8);
    EXPECT_FLOAT_EQ(r.car->MaxForce, 50);
}

TEST(ProduceHarvest, ALateRipeTouchAfterTheRoutineEndedStopsTheLoop) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Saccharum");
    h->OnTriggerEnter2D(*r.start);
    h->OnTriggerEnter2D(*r.stop);
    ASSERT_TRUE(StepUntil(world, 5, [&] { return !h->harvesting(); }));
    h->OnTriggerEnter2D(*r.crop);
    EXPECT_FALSE(h->soundStopped());
    world.StepSeconds(0.1f);
    EXPECT_TRUE(h->soundStopped()) << "with no routine the loop must not play for good";
}

TEST(ProduceHarvest, BackingOutOfThePlotPlaysOneSpeedUpAndRestoresTheCaps) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    r.car->carstate = CarState::RightMove;
    h->OnTriggerEnter2D(*r.start);
    world.StepSeconds(0.1f);
    r.car->carstate = CarState::LeftMove;
    r.MoveTo(-1);
    world.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 8);
    EXPECT_EQ(harvesttest::Playing("tractor_speed_up"), 1);
    world.StepSeconds(0.3f);
    EXPECT_EQ(harvesttest::Playing("tractor_speed_up"), 1);
    r.MoveTo(1);
    world.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 5);
}

TEST(ProduceHarvest, TheKindPicksItsRoutine) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    for (const auto& c : kCases) {
        h->seedps = static_cast<SeedKind>(&c - kCases);
        h->StartHarvestForKind();
        EXPECT_TRUE(h->IsRoutineRunning(c.routine)) << c.crop;
        h->StopRoutine(c.routine);
    }
}

TEST(ProduceHarvest, TheFirstPieceBackIsTheFirstReused) {
    engine::TestWorld world(fieldtest::WithContent());
    auto [r, h] = Make(world, "Corn");
    h->SpawnProduce("GetCorn", {1, 1, 0});
    h->SpawnProduce("GetCorn", {1, 1, 0});
    auto children = h->Ts->transform().children();
    ASSERT_EQ(children.size(), 2u);
    auto& a = children[0]->gameObject();
    auto& b = children[1]->gameObject();
    h->ReturnToPool(b);
    h->ReturnToPool(a);
    h->SpawnProduce("GetCorn", {1, 1, 0});
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(h->madeCount(), 2);
}
