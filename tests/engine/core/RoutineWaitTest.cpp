#include <gtest/gtest.h>

#include <functional>

#include "support/TestWorld.hpp"

using namespace engine;

namespace {

class Host : public Component {};

Routine Target(bool* finish) {
    while (!*finish)
        co_await NextFrame{};
}

Routine WaitFor(RoutineHandle h, int* resumed) {
    co_await h;
    ++*resumed;
}

struct Case {
    const char* name;
    int frames;  // frames until every waiter has resumed: at once for a finish, the next pass otherwise
    std::function<void(TestWorld&, Host& targetOwner, RoutineHandle& h, bool& finish)> end;
};

}  // namespace

// Every routine waiting on a handle resumes once its target ends, however it ends.
TEST(RoutineWait, EveryWaiterResumesWhenTheTargetEndsInAnyWay) {
    const Case cases[] = {
        {"finishes", 1, [](TestWorld&, Host&, RoutineHandle&, bool& finish) { finish = true; }},
        {"stopped through its handle", 1, [](TestWorld&, Host&, RoutineHandle& h, bool&) { h.Stop(); }},
        {"stopped by name", 1, [](TestWorld&, Host& o, RoutineHandle&, bool&) { o.StopRoutine("target"); }},
        {"owner stops all", 1, [](TestWorld&, Host& o, RoutineHandle&, bool&) { o.StopAllRoutines(); }},
        {"owner destroyed (at the end of the frame)", 2,
         [](TestWorld&, Host& o, RoutineHandle&, bool&) { Destroy(o.gameObject()); }},
        {"owner destroyed at once", 1,
         [](TestWorld&, Host& o, RoutineHandle&, bool&) { DestroyImmediate(o.gameObject()); }},
        {"owner deactivated", 1,
         [](TestWorld&, Host& o, RoutineHandle&, bool&) { o.gameObject().SetActive(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestWorld w;
        Host& owner = w.Create("owner").AddComponent<Host>();
        Host& first = w.Create("first").AddComponent<Host>();
        Host& second = w.Create("second").AddComponent<Host>();
        bool finish = false;
        int resumed = 0;
        RoutineHandle h = owner.StartRoutine("target", Target(&finish));
        first.StartRoutine(WaitFor(h, &resumed));
        second.StartRoutine(WaitFor(h, &resumed));
        w.Step(3);
        ASSERT_EQ(resumed, 0);
        k.end(w, owner, h, finish);
        w.Step(k.frames);
        EXPECT_EQ(resumed, 2);
        EXPECT_FALSE(h.Running());
        EXPECT_FALSE(first.IsRoutineRunning(""));
        EXPECT_FALSE(second.IsRoutineRunning(""));
    }
}

// A waiter whose own owner goes away first does not resume.
TEST(RoutineWait, AWaiterThatIsStoppedFirstStaysStopped) {
    TestWorld w;
    Host& owner = w.Create("owner").AddComponent<Host>();
    Host& waiter = w.Create("waiter").AddComponent<Host>();
    bool finish = false;
    int resumed = 0;
    RoutineHandle h = owner.StartRoutine(Target(&finish));
    waiter.StartRoutine(WaitFor(h, &resumed));
    w.Step();
    waiter.StopAllRoutines();
    finish = true;
    w.Step(3);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(h.Running());
}

namespace {
Routine Chain(int depth, int* bottom, int* unwound) {
    if (depth == 0) {
        ++*bottom;
        co_await NextFrame{};
    } else {
        co_await Chain(depth - 1, bottom, unwound);
    }
    ++*unwound;
}
}  // namespace

// A chain of routines each awaiting the next passes control along without nesting calls: deep
// enough to overflow the stack if every hand-over were a nested call, both going down and back up.
TEST(RoutineWait, ALongChainOfChildRoutinesDoesNotGrowTheStack) {
    TestWorld w;
    Host& host = w.Create().AddComponent<Host>();
    constexpr int kDepth = 200000;
    int bottom = 0, unwound = 0;
    host.StartRoutine(Chain(kDepth, &bottom, &unwound));
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(unwound, 0);
    w.Step(2);
    EXPECT_EQ(unwound, kDepth + 1);
    EXPECT_FALSE(host.IsRoutineRunning(""));
}
