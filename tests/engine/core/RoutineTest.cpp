/*
 * Steps a simulated world frame by frame and checks when coroutines owned by a component advance,
 * stop and hand control to one another. Runner supplies short routine bodies that leave a trace,
 * either in its step counter or in a log lent by the test. A test starts a body, steps the world
 * and compares the trace, so the position of each count or log entry relative to its co_await
 * decides what is proved. The last test applies the same pattern to named hooks called after a
 * delay.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

using namespace engine;

namespace {

class Runner : public Component {
public:
    int steps = 0;
    std::vector<std::uint64_t> resumedAtFrame;

    Routine CountFrames(int n) {
        // The wait comes before the count, so steps equals the number of waits completed. With n =
        // 0 the body ends without suspending.
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            ++steps;
        }
    }
    Routine WaitSeconds(float s) {
        co_await Seconds(s);
        ++steps;
    }
    Routine WaitReal(float s) {
        co_await RealSeconds(s);
        ++steps;
    }
    Routine ZeroWait() {
        // Counts on both sides of the wait, so 1 means suspended at the wait and 2 means resumed.
        ++steps;
        co_await Seconds(0);
        ++steps;
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame{};
            ++steps;
        }
    }
    // The coroutine frame stores only a reference, so the vector must outlive the last resume.
    Routine Child(std::vector<std::string>& log) {
        log.push_back("child-begin");
        co_await NextFrame{};
        log.push_back("child-end");
    }
    Routine Parent(std::vector<std::string>& log) {
        log.push_back("parent-begin");
        co_await Child(log);
        log.push_back("parent-end");
    }
    Routine FixedSteps(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFixedStep{};
            ++steps;
        }
    }
    Routine AtEnd(std::vector<std::string>& log) {
        co_await EndOfFrame{};
        log.push_back("end");
    }
    Routine WaitFor(std::function<bool()> cond) {
        // The predicate is moved into the awaiter, but whatever it captured by reference must
        // still live until the wait ends.
        co_await Until{std::move(cond)};
        ++steps;
    }
};

}  // namespace

TEST(Routine, RunsSynchronouslyToItsFirstWait) {
    TestWorld w;
    auto& r = w.Create().AddComponent<Runner>();
    r.StartRoutine(r.ZeroWait());
    EXPECT_EQ(r.steps, 1);
}

TEST(Routine, AZeroWaitStillYieldsToALaterFrame) {
    TestWorld w;
    auto& r = w.Create().AddComponent<Runner>();
    r.StartRoutine(r.ZeroWait());
    EXPECT_EQ(r.steps, 1);
    // A zero delay still suspends: the second count appears only after a frame has been stepped.
    w.Step();
    EXPECT_EQ(r.steps, 2);
}

TEST(Routine, NextFrameResumesOncePerFrame) {
    TestWorld w;
    auto& r = w.Create().AddComponent<Runner>();
    r.StartRoutine(r.CountFrames(3));
    w.Step();
    EXPECT_EQ(r.steps, 1);
    // Five more frames add only two counts, because the loop ended at its third wait.
    w.Step(5);
    EXPECT_EQ(r.steps, 3);
}

TEST(Routine, ScaledWaitsStandStillAtTimeScaleZeroButRealOnesRun) {
    TestWorld w;
    auto& r = w.Create().AddComponent<Runner>();
    Time::SetTimeScale(0);
    r.StartRoutine(r.WaitSeconds(0.1f));
    // A full second passes against a wait of 0.1, yet scale 0 adds nothing to scaled time.
    w.StepSeconds(1.0f);
    EXPECT_EQ(r.steps, 0);
    r.StartRoutine(r.WaitReal(0.1f));
    // Both routines are pending here and only the real-time one may finish, which gives 1. The
    // scaled one completes after the scale returns to 1, giving 2.
    w.StepSeconds(0.2f);
    EXPECT_EQ(r.steps, 1);
    Time::SetTimeScale(1);
    w.StepSeconds(0.2f);
    EXPECT_EQ(r.steps, 2);
}

TEST(Routine, SecondsWaitResumesOnTime) {
    TestWorld::Options o;
    o.frame = 0.1f;
    TestWorld w(o);
    auto& r = w.Create().AddComponent<Runner>();
    r.StartRoutine(r.WaitSeconds(0.5f));
    // Four frames make 0.4 s, short of 0.5. The next two reach 0.6, so float rounding around the
    // fifth frame cannot change the result.
    w.Step(4);
    EXPECT_EQ(r.steps, 0);
    w.Step(2);
    EXPECT_EQ(r.steps, 1);
}

TEST(Routine, DiesWithItsOwner) {
    TestWorld w;
    auto& g = w.Create();
    auto& r = g.AddComponent<Runner>();
    auto h = r.StartRoutine("loop", r.Forever());
    w.Step(2);
    EXPECT_TRUE(h.Running());
    // Destruction is deferred to the end of a frame, hence the Step before the check. After that g
    // and r dangle, and only the handle may still be queried.
    Destroy(g);
    w.Step();
    EXPECT_FALSE(h.Running());
    w.Step(3);  // nothing may touch the freed owner
}

TEST(Routine, EndsWhenItsObjectIsDeactivated) {
    TestWorld w;
    auto& g = w.Create();
    auto& r = g.AddComponent<Runner>();
    auto h = r.StartRoutine(r.Forever());
    g.SetActive(false);
    // Checked before any Step: deactivation ends the routine within the SetActive call.
    EXPECT_FALSE(h.Running());
    // Activating again must not revive it. Forever waits before it counts, so steps stays 0 unless
    // a resume slips through.
    g.SetActive(true);
    w.Step(2);
    EXPECT_EQ(r.steps, 0);
}

TEST(Routine, StopByNameStopsEveryInstanceOfThatName) {
    TestWorld w;
    auto& r = w.Create().AddComponent<Runner>();
    auto a = r.StartRoutine("tick", r.Forever());
    auto b = r.StartRoutine("tick", r.Forever());
    auto other = r.StartRoutine("tock", r.Forever());
    w.Step();
    r.StopRoutine("tick");
    EXPECT_FALSE(a.Running());
    EXPECT_FALSE(b.Running());
    EXPECT_TRUE(other.Running());
    EXPECT_TRUE(r.IsRoutineRunning("tock"));
    EXPECT_FALSE(r.IsRoutineRunning("tick"));
}

TEST(Routine, StopByNameOnOneComponentLeavesAnotherAlone) {
    TestWorld w;
    auto& r1 = w.Create().AddComponent<Runner>();
    auto& r2 = w.Create().AddComponent<Runner>();
    r1.StartRoutine("tick", r1.Forever());
    auto keep = r2.StartRoutine("tick", r2.Forever());
    // Both components use the same name, which shows that a name is looked up per component and
    // not across the world.
    r1.StopRoutine("tick");
    EXPECT_TRUE(keep.Running());
}

TEST(Routine, AwaitingANestedRoutineResumesTheCallerWhenItEnds) {
    TestWorld w;
    auto& r = w.Create().AddComponent<Runner>();
    std::vector<std::string> log;
    r.StartRoutine(r.Parent(log));
    // Starting the parent runs straight through into the child, up to the child's first wait,
    // before StartRoutine returns.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    // One frame finishes both: the caller continues in the same frame in which its child ends.
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST(Routine, ANestedRoutineThatNeverWaitsLetsTheCallerGoOnOnce) {
    struct Nest : Component {
        std::vector<std::string> log;
        // The co_await in the body makes this a coroutine even when wait is false. It then ends
        // without ever suspending.
        Routine Quick(bool wait) {
            log.push_back("child");
            if (wait) co_await NextFrame{};
        }
        Routine Caller() {
            co_await Quick(false);
            log.push_back("after-first");
            co_await Quick(false);
            log.push_back("after-second");
            co_await NextFrame{};
            log.push_back("end");
        }
    };
    TestWorld w;
    auto& n = w.Create().AddComponent<Nest>();
    n.StartRoutine(n.Caller());
    EXPECT_EQ(n.log, (std::vector<std::string>{"child", "after-first", "child", "after-second"}));
    // One frame would reach "end". The extra frames would expose a second resume of the caller as
    // a repeated entry.
    w.Step(3);
    EXPECT_EQ(n.log, (std::vector<std::string>{"child", "after-first", "child", "after-second", "end"}));
}

TEST(Routine, StoppingTheParentStopsTheNestedRoutine) {
    TestWorld w;
    auto& r = w.Create().AddComponent<Runner>();
    std::vector<std::string> log;
    r.StartRoutine("p", r.Parent(log));
    // The parent is suspended on the child and the child on a frame. Stopping by the parent's name
    // must end both, so neither "child-end" nor "parent-end" follows.
    r.StopRoutine("p");
    w.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin"}));
}

TEST(Routine, NextFixedStepFollowsThePhysicsClock) {
    TestWorld::Options o;
    o.frame = 0.05f;  // two or three physics steps a frame
    TestWorld w(o);
    auto& r = w.Create().AddComponent<Runner>();
    // 100 is well above the 25 steps expected, so the loop cannot run out and hide surplus
    // resumes.
    r.StartRoutine(r.FixedSteps(100));
    w.Step(10);  // 0.5 s = 25 steps
    EXPECT_EQ(r.steps, 25);
}

TEST(Routine, EndOfFrameRunsAfterTheFrameAndUntilChecksEachFrame) {
    TestWorld w;
    auto& r = w.Create().AddComponent<Runner>();
    std::vector<std::string> log;
    r.StartRoutine(r.AtEnd(log));
    EXPECT_TRUE(log.empty());
    w.Step();
    EXPECT_EQ(log.size(), 1u);
    bool flag = false;
    r.StartRoutine(r.WaitFor([&] { return flag; }));
    w.Step(3);
    EXPECT_EQ(r.steps, 0);
    // The predicate reads flag by reference, so the change is noticed at the next frame's check.
    flag = true;
    w.Step();
    EXPECT_EQ(r.steps, 1);
}

TEST(Routine, UnstartedRoutineRunsNothingAndCanBeStartedLater) {
    TestWorld w;
    auto& r = w.Create().AddComponent<Runner>();
    // Calling the coroutine only creates it. The body stays at its start, even across a frame,
    // until StartRoutine takes it over.
    Routine later = r.ZeroWait();
    w.Step();
    EXPECT_EQ(r.steps, 0);
    r.StartRoutine(std::move(later));
    EXPECT_EQ(r.steps, 1);
}

TEST(Routine, ResumeInStartOrder) {
    TestWorld w;
    std::vector<int> order;
    struct Ordered : Component {
        Routine Tag(std::vector<int>& out, int n) {
            co_await NextFrame{};
            out.push_back(n);
        }
    };
    auto& a = w.Create().AddComponent<Ordered>();
    auto& b = w.Create().AddComponent<Ordered>();
    // The start order deliberately differs from the creation order of the components. Resuming
    // component by component would group 1 and 3 together instead of giving 1, 2, 3.
    b.StartRoutine(b.Tag(order, 1));
    a.StartRoutine(a.Tag(order, 2));
    b.StartRoutine(b.Tag(order, 3));
    w.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Invoke, CallsANamedHookAfterTheDelayAndEndsWithTheOwner) {
    TestWorld w;
    struct Hooked : Component {
        int calls = 0;
        Hooked() {
            AddHook("BeCanSee", [this] { ++calls; });
        }
    };
    auto& g = w.Create();
    auto& h = g.AddComponent<Hooked>();
    h.Invoke("BeCanSee", 0.2f);
    EXPECT_TRUE(h.IsInvoking("BeCanSee"));
    w.StepSeconds(0.1f);
    EXPECT_EQ(h.calls, 0);
    // The total is now 0.25 s, past the 0.2 s delay, and the hook has run once.
    w.StepSeconds(0.15f);
    EXPECT_EQ(h.calls, 1);
    h.Invoke("BeCanSee", 0.2f);
    h.CancelInvoke("BeCanSee");
    w.StepSeconds(0.3f);
    EXPECT_EQ(h.calls, 1);
    // An unknown hook name ends in a warning that contains the name.
    h.Invoke("Nope", 0.f);
    w.Step();
    EXPECT_TRUE(w.SawWarning("No hook \"Nope\""));
    h.Invoke("BeCanSee", 0.1f);
    Destroy(g);
    w.StepSeconds(0.3f);  // must not call into the destroyed component
}
