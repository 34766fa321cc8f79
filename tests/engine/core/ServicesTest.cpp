/*
 * Checks shared engine services: event dispatch, random numbers, logging, fixed-step time and the
 * repeatability of a whole scene. Random, Log and Time are used through static calls, so a test
 * sets the seed, switch or scale it depends on before it measures anything. The final test
 * combines random numbers, fixed updates and object lookup into one digest that must repeat
 * exactly.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/TestWorld.hpp"

using namespace engine;

TEST(Event, OrderRemovalDuringDispatchAndDeadOwners) {
    TestWorld w;
    Event<int> ev;
    std::vector<std::string> log;
    // Captured by reference because the id exists only once the later Add has returned, while the
    // first subscriber needs it during dispatch.
    Event<int>::Id second = 0;
    ev.Add([&](int v) {
        log.push_back("a" + std::to_string(v));
        ev.Remove(second);  // removing a later subscriber mid-dispatch skips it safely
    });
    second = ev.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
    auto& owner = w.Create("owner");
    ev.Add(owner, [&](int v) { log.push_back("c" + std::to_string(v)); });
    ev(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
    DestroyImmediate(owner);
    log.clear();
    // The first subscriber now removes an id that is already gone, which must do no harm. The
    // third went with its owner.
    ev(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
}

TEST(Event, OwnerDestroyedWhileSomeoneStillHoldsARefIsDropped) {
    TestWorld w;
    Event<> ev;
    int calls = 0;
    auto& owner = w.Create("owner");
    const Ref<GameObject> kept(owner);  // a live handle must not keep the subscription alive
    ev.Add(owner, [&] { ++calls; });
    DestroyImmediate(owner);
    EXPECT_TRUE(ev.Empty());
    ev();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(kept);
}

TEST(Event, SubscriberAddedDuringDispatchWaitsForTheNextOne) {
    Event<> ev;
    int late = 0;
    // Every dispatch adds one more subscriber. The first call runs none of them, the second runs
    // the one added by the first, so late is 1.
    ev.Add([&] { ev.Add([&] { ++late; }); });
    ev();
    EXPECT_EQ(late, 0);
    ev();
    EXPECT_EQ(late, 1);
}

TEST(Random, BoundsAreAsDocumented) {
    TestWorld w;
    Random::Seed(7);
    std::set<int> inclusive, exclusive, chance;
    // With 2000 draws, a value inside the bounds has practically no chance of being missed, so the
    // sets show the exact limits.
    for (int i = 0; i < 2000; ++i) {
        inclusive.insert(Random::Range(1, 3));
        exclusive.insert(Random::RangeExclusive(1, 3));
        chance.insert(Random::Chance());
        float f = Random::Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(exclusive, (std::set<int>{1, 2}));
    EXPECT_EQ(chance, (std::set<int>{0, 1}));
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::RangeExclusive(4, 4), 4);
}

TEST(Random, SameSeedSameSequence) {
    TestWorld w;
    Random::Seed(99);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i)
        a.push_back(Random::Range(0, 1000));
    Random::Seed(99);
    for (int i = 0; i < 20; ++i)
        b.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(Log, PassesMessagesUnchangedAndHonoursTheSwitch) {
    std::vector<std::string> got;
    int id = Log::Subscribe([&](LogLevel, const std::string& m) { got.push_back(m); });
    Log::SetEcho(false);
    Log::Info("<color=#DC00FFFF>Test Model !</color>");
    Log::SetEnabled(false);
    Log::Warning("hidden");
    // Turned back on because the switch is static and would silence later tests.
    Log::SetEnabled(true);
    Log::Unsubscribe(id);
    EXPECT_EQ(got, (std::vector<std::string>{"<color=#DC00FFFF>Test Model !</color>"}));
}

TEST(Time, FixedStepsFollowScaledTimeAndAStallIsCapped) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    TestWorld::Options o;
    o.frame = 0.1f;
    TestWorld w(o);
    auto& c = w.Create().AddComponent<Counter>();
    w.Step(10);  // one second
    EXPECT_EQ(c.steps, 50);
    Time::SetTimeScale(0);
    w.Step(10);
    EXPECT_EQ(c.steps, 50);
    Time::SetTimeScale(0.5f);
    // Ten frames of 0.1 s at half scale give 0.5 s of scaled time, or 25 steps of 0.02 s: 50 + 25
    // = 75.
    w.Step(10);
    EXPECT_EQ(c.steps, 75);
    Time::SetTimeScale(1);
    int before = c.steps;
    // Uncapped, this stall would need 250 steps.
    w.engine().Step(5.0f);  // a five-second stall runs at most the cap
    EXPECT_EQ(c.steps - before, Engine::kMaxStepsPerFrame);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(Determinism, ScriptedSceneGivesTheSameDigestTwice) {
    auto run = [](float nudge) {
        TestWorld w;
        Random::Seed(1234);
        struct Walker : Component {
            Vec2 v;
            void Awake() override { v = {Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)}; }
            void FixedUpdate() override {
                transform().Translate({v.x * Time::deltaTime(), v.y * Time::deltaTime(), 0}, Space::World);
                // Turns the velocity by 90 degrees. The walkers share one random sequence, so a
                // change in their update order also changes the result.
                if (Random::Range(0, 9) == 0) v = {-v.y, v.x};
            }
        };
        for (int i = 0; i < 50; ++i)
            w.Create("w" + std::to_string(i)).AddComponent<Walker>();
        GameObject::Find("w7")->transform().SetPosition({nudge, 0, 0});
        w.Step(120);
        double digest = 0;
        for (auto* wk : GameObject::FindObjectsOfType<Walker>()) {
            Vec3 p = wk->transform().position();
            // Scaling the running sum before each addition makes the digest depend on the order of
            // the walkers as well as on their positions.
            digest = digest * 1.000001 + p.x * 3.0 + p.y * 7.0;
        }
        return digest;
    };
    const double first = run(0);
    // Exact comparison of doubles is intended, since a repeat must match to the last bit.
    EXPECT_EQ(run(0), first);
    // The digest does see one walker starting a little off.
    EXPECT_NE(run(0.001f), first);
}
