/*
 * Exercises MgrTool's delayed calls, random timers, scale effects, hops, random picks and gesture
 * switching by advancing a simulated world and reading the outcome. Most tests go through
 * ToolWorld, which registers the app and fetches the tool. Running timers are visible in
 * _TimerLists and click effects in _ShakeLists, and StopAllEffects empties both. The time scale
 * belongs to the engine as a whole, so tests that set it to zero put it back to one.
 */
#include "app/MgrTool.hpp"

#include <gtest/gtest.h>

#include <set>

#include "AllocationCounter.hpp"
#include "AppTestSupport.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "support/TestWorld.hpp"

using engine::GameObject;
using engine::TestWorld;
using engine::Vec3;

namespace {

// The world is a member, so it is fully built before the constructor body registers the app and
// asks for the tool. The tool pointer is borrowed from App and is not deleted here.
struct ToolWorld {
    TestWorld world;
    MgrTool* tool;
    ToolWorld() {
        RegisterTestApp();
        tool = App::Tool();
    }
};

}  // namespace

TEST(MgrTool, DelayCallNeverRunsInsideTheCallAndRunsAfterItsDelay) {
    ToolWorld w;
    int calls = 0;
    w.tool->DelayCall(0, [&] { ++calls; });
    // Even a delay of 0 is put off to the next frame, so a caller can finish its own work before
    // the action runs.
    EXPECT_EQ(calls, 0);
    w.world.Step();
    EXPECT_EQ(calls, 1);

    // -1 stands for "not fired yet"; the action replaces it with the time that passed since the
    // call.
    double firedAt = -1;
    const double start = engine::Time::time();
    w.tool->DelayCall(0.5f, [&] { firedAt = engine::Time::time() - start; });
    w.world.StepSeconds(0.45f);
    EXPECT_LT(firedAt, 0);
    w.world.StepSeconds(0.1f);
    // The action can only run on a frame, so it may be late by up to one sixtieth of a second; the
    // tiny extra covers rounding.
    EXPECT_NEAR(firedAt, 0.5, 1.0 / 60 + 1e-6);

    // No action: the call waits its time like any other, then ends without doing anything, and the
    // calls beside it still fire.
    calls = 0;
    w.tool->DelayCall(0.1f, nullptr);
    w.tool->DelayCall(0.15f, [&] { ++calls; });
    // Delayed calls share the routine name "DelayCall", so it counts as running until the longer
    // one, at 0.15 s, has ended as well.
    EXPECT_TRUE(w.tool->IsRoutineRunning("DelayCall"));
    w.world.StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(w.tool->IsRoutineRunning("DelayCall")) << "both calls are over";
}

TEST(MgrTool, ScaledWaitsStandStillAtTimeScaleZeroWhileRealTimeAndTimersGoOn) {
    ToolWorld w;
    bool scaled = false, real = false;
    int timerFired = 0;
    GameObject& owner = w.world.Create("owner");
    w.tool->DelayCall(0.2f, [&] { scaled = true; });
    // The trailing true makes this wait follow real time, which is the only difference from the
    // call above.
    w.tool->DelayCall(
        0.2f, [&] { real = true; }, true);
    // Equal bounds turn the random interval into a fixed 0.1 s. One second then has room for about
    // ten firings, of which the test asks for three.
    w.tool->AddRandomTimer(
        owner, [&] { ++timerFired; }, 0.1f, 0.1f);
    engine::Time::SetTimeScale(0);
    w.world.StepSeconds(1.f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    EXPECT_GE(timerFired, 3);
    engine::Time::SetTimeScale(1);
    // The scaled wait made no progress during the pause, so it still needs its full 0.2 s once the
    // scale is back at 1.
    w.world.StepSeconds(0.3f);
    EXPECT_TRUE(scaled);
}

TEST(MgrTool, CallAtEndOfFrameRunsAfterTheFrameCallbacksOfThatFrame) {
    ToolWorld w;
    std::uint64_t frame = 0;
    w.world.Step();
    w.tool->CallAtEndOfFrame([&] { frame = engine::Time::frameCount(); });
    EXPECT_EQ(frame, 0u);
    const auto before = engine::Time::frameCount();
    w.world.Step();
    // The action stores the frame count it sees, so this requires it to run within the very next
    // frame and not a later one.
    EXPECT_EQ(frame, before + 1);
}

TEST(MgrTool, TimersFireOnFireThenWithIntervalAndDropOwnerlessOnesWithoutStoppingOthers) {
    ToolWorld w;
    GameObject& gone = w.world.Create("gone");
    GameObject& stays = w.world.Create("stays");
    std::vector<std::string> calls;
    float ranOut = -1;
    w.tool->AddRandomTimer(
        gone, [&] { calls.push_back("gone"); }, 0.05f, 0.05f);
    w.tool->AddRandomTimer(
        stays, [&] { calls.push_back("onFire"); }, 0.1f, 0.1f);
    // New timers go to the end of the list, so back() is the one just added for "stays". It now
    // has two callbacks, and the plain one must come first.
    w.tool->_TimerLists.back()->onFireWithInterval = [&](float interval) {
        calls.push_back("withInterval");
        ranOut = interval;
    };
    // Destroyed before the first tick, so its timer never fires although its 0.05 s would be due
    // first. The tick drops that timer from the list and carries on with the other.
    engine::DestroyImmediate(gone);
    w.world.StepSeconds(0.2f);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "onFire");
    EXPECT_EQ(calls[1], "withInterval");
    EXPECT_FLOAT_EQ(ranOut, 0.1f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "gone"), 0);
    EXPECT_EQ(w.tool->_TimerLists.size(), 1u);
}

TEST(MgrTool, IntervalsAreDrawnWithinTheirRangeAfterEachFiring) {
    ToolWorld w;
    GameObject& owner = w.world.Create("owner");
    std::set<float> seen;
    w.tool->AddRandomTimer(
        owner, [&](float interval) { seen.insert(interval); }, 0.05f, 0.15f);
    w.world.StepSeconds(5.f);
    // A set keeps only distinct values, so five or more show that the interval is drawn anew after
    // firings and not once for good. Even at the longest interval, 5 s holds about thirty firings.
    ASSERT_GE(seen.size(), 5u);
    for (float v : seen) {
        EXPECT_GE(v, 0.05f);
        EXPECT_LE(v, 0.15f);
    }
}

TEST(MgrTool, TimerCallbacksMayAddTimersAndClearTheList) {
    ToolWorld w;
    GameObject& owner = w.world.Create("owner");
    int added = 0, inner = 0;
    w.tool->AddRandomTimer(
        owner,
        [&] {
            // The counter lets the first three firings add a timer each, which gives 1 + 3 = 4 in
            // the list. The additions happen while the tick is going through that list, so it must
            // cope with the list growing under it.
            if (added++ < 3)
                w.tool->AddRandomTimer(
                    owner, [&] { ++inner; }, 0.01f, 0.01f);
        },
        0.01f, 0.01f);
    w.world.StepSeconds(0.5f);
    EXPECT_GT(inner, 0);
    EXPECT_EQ(w.tool->_TimerLists.size(), 4u);

    int afterStop = 0;
    // This timer stands ahead of the next one and has the same interval, so it clears the list in
    // the middle of a tick. The timer behind it must then not fire, not even in that same tick.
    w.tool->AddRandomTimer(
        owner, [&] { w.tool->StopAllEffects(); }, 0.01f, 0.01f);
    w.tool->AddRandomTimer(
        owner, [&] { ++afterStop; }, 0.01f, 0.01f);
    w.world.StepSeconds(0.5f);
    EXPECT_TRUE(w.tool->_TimerLists.empty());
    EXPECT_EQ(afterStop, 0);
}

TEST(MgrTool, TheTimerTickAllocatesNothingWhileTimersFireAndOwnerlessOnesGo) {
    ToolWorld w;
    GameObject& owner = w.world.Create("owner");
    GameObject& gone = w.world.Create("gone");
    int fired = 0;
    float lastInterval = 0;
    for (int i = 0; i < 4; ++i)
        w.tool->AddRandomTimer(
            owner, [&fired] { ++fired; }, 0.01f, 0.02f);
    w.tool->AddRandomTimer(
        owner, [&lastInterval](float interval) { lastInterval = interval; }, 0.01f, 0.02f);
    // Adding 1000 makes a single firing of the ownerless timer stand out from the ones added by
    // the others.
    w.tool->AddRandomTimer(
        gone, [&fired] { fired += 1000; }, 0.01f, 0.02f);
    // This frame runs before the counter exists, so whatever it allocates is not counted.
    w.world.Step();
    // The owner goes before the counted ticks, so dropping its timer is part of what must not
    // allocate.
    engine::DestroyImmediate(gone);
    std::size_t allocations = 0;
    {
        AllocationCounter counter;
        // The tick is called directly instead of stepping the world, so allocations made by the
        // rest of a frame stay out of the count.
        for (int frame = 0; frame < 120; ++frame)
            w.tool->UpdateRandomTimers();
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GE(fired, 4 * 20);
    EXPECT_LT(fired, 1000);
    EXPECT_GE(lastInterval, 0.01f);
    // The four counting timers and the one that takes the interval remain; only the ownerless one
    // is gone.
    EXPECT_EQ(w.tool->_TimerLists.size(), 5u);
}

TEST(MgrTool, StopAllEffectsCancelsDelayedCallsTimersAndRunningEffects) {
    ToolWorld w;
    GameObject& owner = w.world.Create("owner");
    GameObject& button = w.world.Create("button");
    bool called = false, endOfFrame = false;
    int fired = 0;
    w.tool->DelayCall(0.2f, [&] { called = true; });
    w.tool->CallAtEndOfFrame([&] { endOfFrame = true; });
    w.tool->AddRandomTimer(
        owner, [&] { ++fired; }, 0.05f, 0.05f);
    w.tool->Bounce(button);
    w.world.StepSeconds(0.05f);
    const Vec3 mid = button.transform().localScale();
    // The first end-of-frame call already ran during the step above. Resetting the flag means that
    // only the second one, still pending when everything is stopped, could set it again.
    endOfFrame = false;
    w.tool->CallAtEndOfFrame([&] { endOfFrame = true; });
    w.tool->StopAllEffects();
    w.world.StepSeconds(1.f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(endOfFrame);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(w.tool->_ShakeLists.empty());
    // An exact comparison: stopping freezes the scale in mid-effect and does not restore the base
    // scale.
    EXPECT_EQ(button.transform().localScale(), mid);  // stopped where it was
}

TEST(MgrTool, ClickEffectsReachTheirPeakAndReturnToTheBaseScale) {
    struct Case {
        const char* name;
        // The effects share one signature, so a member pointer lets one loop run them all. Default
        // arguments do not apply through such a pointer, which is why the call below passes the
        // delay and the real-time flag itself.
        void (MgrTool::*effect)(GameObject&, float, bool);
        float peak;
        float total;
    };
    const Case cases[] = {{"BounceStrong", &MgrTool::BounceStrong, 1.3f, 0.45f},
                          {"Bounce", &MgrTool::Bounce, 1.1f, 0.34f},
                          {"Pulse", &MgrTool::Pulse, 1.1f, 0.2f},
                          {"PulseSoft", &MgrTool::PulseSoft, 1.05f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWorld w;
        GameObject& obj = w.world.Create("tapped");
        // A base scale other than 1 shows that the peak is relative to it: Bounce must reach 2 *
        // 1.1 = 2.2 and then come back to 2.
        obj.transform().SetLocalScale({2, 2, 1});
        (w.tool->*c.effect)(obj, 0, false);
        float maxX = 0;
        double end = engine::Time::time() + c.total + 0.1;
        bool listedWhileRunning = false;
        while (engine::Time::time() < end) {
            w.world.Step();
            maxX = std::max(maxX, obj.transform().localScale().x);
            if (engine::Time::time() < c.total - 0.05) listedWhileRunning |= !w.tool->_ShakeLists.empty();
        }
        // Frames sample the curve at intervals and can miss its exact top, hence the tolerance.
        EXPECT_NEAR(maxX, 2 * c.peak, 0.02f);
        EXPECT_NEAR(obj.transform().localScale().x, 2.f, 1e-4f);
        EXPECT_FLOAT_EQ(obj.transform().localScale().z, 1.f);
        EXPECT_TRUE(listedWhileRunning);
        EXPECT_TRUE(w.tool->_ShakeLists.empty());
    }
}

TEST(MgrTool, ClickEffectGuardsIgnoreRepeatsWithinHalfASecondAndWhileRunning) {
    ToolWorld w;
    GameObject& a = w.world.Create("A");
    GameObject& b = w.world.Create("B");
    // Twice within 0.5 s: one effect.
    w.tool->Bounce(a);
    w.tool->Bounce(a);
    EXPECT_EQ(w.tool->_ShakeLists.size(), 1u);
    w.world.StepSeconds(0.6f);
    EXPECT_TRUE(w.tool->_ShakeLists.empty());

    // A with a long delay: a second request after 0.5 s is still ignored while it runs.
    w.tool->Bounce(a, 2.f);
    // 0.7 s is beyond the half-second guard, yet the effect is still in its 2 s delay, so only the
    // check for a running effect can refuse the next request. Delay and bounce last about 2.34 s
    // together, and the steps add up to 2.7 s.
    w.world.StepSeconds(0.7f);
    w.tool->Bounce(a);
    EXPECT_EQ(w.tool->_ShakeLists.size(), 1u);
    w.world.StepSeconds(2.f);
    EXPECT_TRUE(w.tool->_ShakeLists.empty());

    // A, B, A: the guard remembers only the last object, so A is taken once its effect ended.
    w.world.StepSeconds(1.f);
    w.tool->Pulse(a);
    w.world.StepSeconds(0.25f);  // A's pulse has ended
    w.tool->Pulse(b);
    // Only 0.25 s have passed since A's last request, so the time guard would refuse it if B had
    // not become the remembered object in between.
    w.tool->Pulse(a);
    EXPECT_EQ(w.tool->_ShakeLists.size(), 2u);
    EXPECT_EQ(w.tool->_LastShakeObject, engine::Ref<GameObject>(&a));
}

TEST(MgrTool, RealTimeEffectsRunWhileTheGameIsPaused) {
    ToolWorld w;
    GameObject& obj = w.world.Create("button");
    engine::Time::SetTimeScale(0);
    w.tool->Pulse(obj, 0, true);
    w.world.StepSeconds(0.05f);
    EXPECT_GT(obj.transform().localScale().x, 1.01f);
    w.world.StepSeconds(0.3f);
    EXPECT_TRUE(w.tool->_ShakeLists.empty());
    // Put back because the time scale is shared by the whole engine and does not belong to this
    // world.
    engine::Time::SetTimeScale(1);
}

TEST(MgrTool, SquashStretchStartsFromUnitScaleAndEndsWithZeroDepth) {
    ToolWorld w;
    GameObject& obj = w.world.Create("squash");
    obj.transform().SetLocalScale({3, 3, 3});
    w.tool->SquashStretch(obj);
    // Checked before any frame: the call itself drops the old scale of 3 and starts from 1, so the
    // earlier size is lost.
    EXPECT_EQ(obj.transform().localScale(), Vec3(1, 1, 1));
    w.world.StepSeconds(0.1f);
    // Width and height move in opposite directions by the same amount, 0.12 each way.
    EXPECT_NEAR(obj.transform().localScale().x, 1.12f, 0.02f);
    EXPECT_NEAR(obj.transform().localScale().y, 0.88f, 0.02f);
    w.world.StepSeconds(0.5f);
    EXPECT_NEAR(obj.transform().localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(obj.transform().localScale().y, 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(obj.transform().localScale().z, 0.f);
    EXPECT_TRUE(w.tool->_ShakeLists.empty());  // never listed, never guarded
}

TEST(MgrTool, PunchScaleStopsGrowingAfterATenthAndReturns) {
    ToolWorld w;
    GameObject& obj = w.world.Create("punch");
    // Factor 0.4 is the duration and 1.5 the full size; growth ends 0.1 s in, before that size is
    // reached.
    w.tool->PunchScale(obj, 0.4f, 1.5f);
    w.world.StepSeconds(0.1f);
    const float atTurn = obj.transform().localScale().x;
    EXPECT_GT(atTurn, 1.05f);
    EXPECT_LT(atTurn, 1.5f);  // never reaches the full factor with a long duration
    float maxX = atTurn;
    for (int i = 0; i < 40; ++i) {
        w.world.Step();
        maxX = std::max(maxX, obj.transform().localScale().x);
    }
    // The small allowance covers a frame that lands just after the turn; beyond it the object may
    // only shrink. Forty frames outlast the 0.4 s effect.
    EXPECT_LT(maxX, atTurn + 0.03f);
    EXPECT_NEAR(obj.transform().localScale().x, 1.f, 1e-4f);
}

TEST(MgrTool, HopToParentMovesTheObjectHomeWhileTheHopperHopsThenCallsBack) {
    ToolWorld w;
    GameObject& bag = w.world.Create("bag");
    bag.transform().SetPosition(Vec3{5, 0});
    GameObject& item = w.world.Create("item");
    item.transform().SetPosition(Vec3{1, 1});
    GameObject& hopper = w.world.Create("hopper");
    bool done = false;
    // Height 2, duration 0.4 s and delay 0.1 s. The checks follow from these: at 0.05 s nothing
    // has moved, at 0.3 s the hop is halfway and the hopper at its top, and at 0.6 s all is over.
    w.tool->HopToParent(bag.transform(), item, hopper, 2.f, 0.4f, 0.1f, [&] { done = true; });
    w.world.StepSeconds(0.05f);
    EXPECT_EQ(item.transform().parent(), nullptr);  // still waiting for its delay
    w.world.StepSeconds(0.25f);
    EXPECT_EQ(item.transform().parent(), &bag.transform());
    EXPECT_NEAR(hopper.transform().localPosition().y, 2.f, 0.05f);
    EXPECT_FALSE(done);
    w.world.StepSeconds(0.3f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(hopper.transform().localPosition().y, 0.f, 1e-4f);
    // Local x of 0 under the bag is x = 5 in the world, so the item has really arrived at the bag.
    EXPECT_NEAR(item.transform().localPosition().x, 0.f, 1e-4f);
    EXPECT_NEAR(item.transform().position().x, 5.f, 1e-4f);
}

TEST(MgrTool, RandomRangeExceptNeverGivesTheExcludedValueAndCoversTheRest) {
    TestWorld world;
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(MgrTool::RandomRangeExcept(0, 5, 2));
    // The upper bound is exclusive, so 5 never appears. With 400 draws, missing one of the four
    // remaining values by chance is practically impossible.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3, 4}));
    // Excluding the lower bound itself leaves 4 as the only possible answer.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(MgrTool::RandomRangeExcept(3, 5, 3), 4);
}

TEST(MgrTool, RandomRangeExceptWithNoOtherValueWarnsInsteadOfSpinning) {
    TestWorld world;
    // The range 7 to 8 holds nothing but the excluded 7, so that value is returned after all. The
    // empty range 4 to 4 likewise gives its lower bound.
    EXPECT_EQ(MgrTool::RandomRangeExcept(7, 8, 7), 7);
    EXPECT_EQ(MgrTool::RandomRangeExcept(4, 4, 1), 4);
    EXPECT_TRUE(world.SawWarning("RandomRangeExcept"));
}

TEST(MgrTool, GesturesAreSwitchedOffAndOnOnlyWhenAskedAndNeeded) {
    TestWorld world;
    // The template has to be registered before RegisterTestApp names it as the app's gesture
    // object, so this test does without ToolWorld.
    engine::Templates::Register("TestFingers", [](engine::Scene& s) -> GameObject& {
        GameObject& g = GameObject::Create("TestFingers", &s);
        g.AddComponent<engine::GestureRecognizer>();
        return g;
    });
    RegisterTestApp({.gesture = "TestFingers"});
    MgrTool* tool = App::Tool();
    auto* gestures = GameObject::FindObjectOfType<engine::GestureRecognizer>();
    ASSERT_NE(gestures, nullptr);
    // Passing false asks for no change, so the recognizer keeps its state; the calls without an
    // argument do switch it.
    tool->DisableGestures(false);
    EXPECT_TRUE(gestures->enabled());
    tool->DisableGestures();
    EXPECT_FALSE(gestures->enabled());
    tool->EnableGestures(false);
    EXPECT_FALSE(gestures->enabled());
    tool->EnableGestures();
    EXPECT_TRUE(gestures->enabled());
    engine::SceneManager::LoadScene("Test");
    world.Step();
    EXPECT_EQ(GameObject::FindObjectOfType<engine::GestureRecognizer>(), gestures);  // kept across loads
}
