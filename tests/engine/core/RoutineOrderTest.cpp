// When each kind of routine wait resumes (frame and phase), in which order routines due in the same
// pass resume, and that a stopped routine or one whose owner went away never resumes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/TestWorld.hpp"

using namespace engine;

namespace {

// Remembers the last frame callback it saw, so a routine can tell in which phase it resumed, and runs
// a one-off action from a chosen callback.
struct Probe : Component {
    std::string phase = "outside";
    std::function<void()> atFixed, atUpdate, atGui;
    void FixedUpdate() override { Enter("fixed", atFixed); }
    void Update() override { Enter("update", atUpdate); }
    void LateUpdate() override { phase = "late"; }
    void OnGUI() override { Enter("gui", atGui); }
    void Enter(const char* p, std::function<void()>& action) {
        phase = p;
        if (action) std::exchange(action, nullptr)();
    }
};

struct Host : Component {};

enum class Wait { Frame, Fixed, End, Seconds0, Real0, Until };

Routine AwaitOne(Wait kind) {
    switch (kind) {
        case Wait::Frame:
            co_await NextFrame{};
            break;
        case Wait::Fixed:
            co_await NextFixedStep{};
            break;
        case Wait::End:
            co_await EndOfFrame{};
            break;
        case Wait::Seconds0:
            co_await Seconds{0};
            break;
        case Wait::Real0:
            co_await RealSeconds{0};
            break;
        case Wait::Until: {
            Until wait{[] { return true; }};
            co_await wait;
            break;
        }
    }
}

// Waits once and writes "+<frames since start> <phase>".
Routine Waiter(Wait kind, const Probe* probe, std::string* out) {
    const auto start = Time::frameCount();
    co_await AwaitOne(kind);
    *out = "+" + std::to_string(Time::frameCount() - start) + " " + probe->phase;
}

// Waits for `pass` and then starts `then` from inside that pass.
Routine StartFromPass(Wait pass, Host* host, std::function<Routine()> then) {
    co_await AwaitOne(pass);
    host->StartRoutine(then());
}

enum class From { Outside, FixedCallback, UpdateCallback, GuiCallback, FixedPass, FramePass, EndPass };

struct WhenCase {
    From from;
    Wait wait;
    const char* expected;
};

TestWorld::Options OneStepAFrame() {
    TestWorld::Options o;
    o.frame = 0.02f;  // exactly one physics step a frame
    return o;
}

}  // namespace

// Each wait kind, begun from outside a frame, from a frame callback or from inside a routine pass,
// resumes in the same frame and phase as it always has.
TEST(RoutineOrder, EachWaitResumesInItsFrameAndPhase) {
    const WhenCase cases[] = {
        {From::Outside, Wait::Frame, "+1 update"},
        {From::Outside, Wait::Fixed, "+1 fixed"},
        {From::Outside, Wait::End, "+1 gui"},
        {From::Outside, Wait::Seconds0, "+1 update"},
        {From::Outside, Wait::Real0, "+1 update"},
        {From::Outside, Wait::Until, "+1 update"},
        {From::FixedCallback, Wait::Frame, "+1 update"},
        {From::FixedCallback, Wait::Fixed, "+0 fixed"},  // the step's routine pass follows its callbacks
        {From::FixedCallback, Wait::End, "+0 gui"},
        {From::FixedCallback, Wait::Seconds0, "+1 update"},
        {From::FixedCallback, Wait::Until, "+1 update"},
        {From::UpdateCallback, Wait::Frame, "+1 update"},
        {From::UpdateCallback, Wait::Fixed, "+1 fixed"},
        {From::UpdateCallback, Wait::End, "+0 gui"},
        {From::UpdateCallback, Wait::Seconds0, "+1 update"},
        {From::UpdateCallback, Wait::Real0, "+1 update"},
        {From::GuiCallback, Wait::End, "+0 gui"},
        {From::GuiCallback, Wait::Frame, "+1 update"},
        {From::GuiCallback, Wait::Fixed, "+1 fixed"},
        {From::FixedPass, Wait::Fixed, "+1 fixed"},
        {From::FixedPass, Wait::Frame, "+1 update"},
        {From::FixedPass, Wait::End, "+0 gui"},
        {From::FixedPass, Wait::Seconds0, "+1 update"},
        {From::FramePass, Wait::Frame, "+1 update"},
        {From::FramePass, Wait::Fixed, "+1 fixed"},
        {From::FramePass, Wait::End, "+0 gui"},
        {From::FramePass, Wait::Seconds0, "+1 update"},
        {From::FramePass, Wait::Until, "+1 update"},
        {From::EndPass, Wait::End, "+1 gui"},
        {From::EndPass, Wait::Frame, "+1 update"},
        {From::EndPass, Wait::Fixed, "+1 fixed"},
        {From::EndPass, Wait::Seconds0, "+1 update"},
    };
    for (const WhenCase& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << static_cast<int>(k.from) << " wait " << static_cast<int>(k.wait));
        TestWorld w(OneStepAFrame());
        Probe& probe = w.Create("probe").AddComponent<Probe>();
        Host& host = w.Create("host").AddComponent<Host>();
        w.Step();
        std::string got;
        auto start = [&] { host.StartRoutine(Waiter(k.wait, &probe, &got)); };
        auto then = [&]() { return Waiter(k.wait, &probe, &got); };
        switch (k.from) {
            case From::Outside:
                start();
                break;
            case From::FixedCallback:
                probe.atFixed = start;
                break;
            case From::UpdateCallback:
                probe.atUpdate = start;
                break;
            case From::GuiCallback:
                probe.atGui = start;
                break;
            case From::FixedPass:
                host.StartRoutine(StartFromPass(Wait::Fixed, &host, then));
                break;
            case From::FramePass:
                host.StartRoutine(StartFromPass(Wait::Frame, &host, then));
                break;
            case From::EndPass:
                host.StartRoutine(StartFromPass(Wait::End, &host, then));
                break;
        }
        w.Step(3);
        EXPECT_EQ(got, k.expected);
        EXPECT_EQ(Time::fixedStepCount(), Time::frameCount());
    }
}

namespace {
Routine Tag(std::vector<int>* order, int id, std::function<Routine()> wait) {
    co_await wait();
    order->push_back(id);
}
Routine Forever() {
    while (true)
        co_await NextFrame{};
}
Routine WaitSeconds(float s) {
    co_await Seconds{s};
}
TestWorld::Options TenFramesASecond() {
    TestWorld::Options o;
    o.frame = 0.1f;
    return o;
}
std::vector<int> FirstNumbers(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = i;
    return v;
}
Routine WaitFrames(int n) {
    for (int i = 0; i < n; ++i)
        co_await NextFrame{};
}
}  // namespace

// Routines that come due in the same pass resume in the order they were started, whatever they waited
// for and whenever their wait began: later starts with earlier wake times included.
TEST(RoutineOrder, RoutinesDueInTheSamePassResumeInStartOrder) {
    TestWorld w(TenFramesASecond());
    Host& host = w.Create("host").AddComponent<Host>();
    std::vector<int> order;
    std::vector<RoutineHandle> targets;
    constexpr int kCount = 40;
    for (int i = 0; i < kCount; ++i) {
        std::function<Routine()> wait;
        switch (i % 5) {
            case 0:  // a later start wakes earlier, all within the first frame
                wait = [i] { return WaitSeconds(0.05f - 0.001f * static_cast<float>(i)); };
                break;
            case 1:
                wait = [] { return WaitFrames(1); };
                break;
            case 2:
                wait = [] { return WaitSeconds(0); };
                break;
            case 3: {
                // Waits on a handle whose target is stopped between frames.
                targets.push_back(host.StartRoutine(Forever()));
                RoutineHandle t = targets.back();
                wait = [t]() -> Routine { return [](RoutineHandle h) -> Routine { co_await h; }(t); };
                break;
            }
            case 4:
                wait = [] {
                    return []() -> Routine {
                        Until wait{[] { return true; }};
                        co_await wait;
                    }();
                };
                break;
        }
        host.StartRoutine(Tag(&order, i, wait));
    }
    // The handles' targets are stopped in a frame callback, so their waiters wake in that frame's pass.
    Probe& probe = w.Create("probe").AddComponent<Probe>();
    probe.atUpdate = [&targets] {
        for (auto& t : targets)
            t.Stop();
    };
    w.Step();
    EXPECT_EQ(order, FirstNumbers(kCount));
}

// Many routines sharing one wake time resume in start order even when their waits began in the
// opposite order.
TEST(RoutineOrder, SameWakeTimeResumesInStartOrder) {
    TestWorld w(TenFramesASecond());
    Host& host = w.Create("host").AddComponent<Host>();
    std::vector<int> order;
    constexpr int kCount = 30;
    // With the game clock held, routine i waits (kCount - i) frames and then one second: the last
    // started begins its timed wait first, and every wait ends at the same moment.
    Time::SetTimeScale(0);
    for (int i = 0; i < kCount; ++i)
        host.StartRoutine(Tag(&order, i, [i]() -> Routine {
            return [](int frames) -> Routine {
                for (int f = 0; f < frames; ++f)
                    co_await NextFrame{};
                co_await Seconds{1.0f};
            }(kCount - i);
        }));
    w.Step(kCount + 1);
    Time::SetTimeScale(1);
    w.Step(9);
    EXPECT_TRUE(order.empty());
    w.Step(2);
    EXPECT_EQ(order, FirstNumbers(kCount));
}

namespace {
Routine CountAfter(Wait kind, int* resumed) {
    co_await AwaitOne(kind);
    ++*resumed;
}
Routine CountAfterSeconds(float s, int* resumed) {
    co_await Seconds{s};
    ++*resumed;
}
Routine CountAfterHandle(RoutineHandle h, int* resumed) {
    co_await h;
    ++*resumed;
}
Routine AtEndThen(std::function<void()> fn) {
    co_await EndOfFrame{};
    fn();
}
Routine StopThen(Wait kind, RoutineHandle* victim) {
    co_await AwaitOne(kind);
    victim->Stop();
}

struct EndCase {
    const char* name;
    std::function<void(TestWorld&, GameObject& owner, RoutineHandle& h)> end;
};
}  // namespace

// A routine stopped while it waits, or whose owner goes away (at once, at the end of the frame, or by
// deactivation), never resumes, whatever it waits for, and nothing touches it afterwards. Everything
// happens in an end-of-frame pass, so a destroy asked for there takes effect before any wait is due.
TEST(RoutineOrder, AStoppedOrOrphanedRoutineNeverResumes) {
    const EndCase ends[] = {
        {"stopped", [](TestWorld&, GameObject&, RoutineHandle& h) { h.Stop(); }},
        {"owner destroyed", [](TestWorld&, GameObject& g, RoutineHandle&) { Destroy(g); }},
        {"owner destroyed at once", [](TestWorld&, GameObject& g, RoutineHandle&) { DestroyImmediate(g); }},
        {"owner deactivated", [](TestWorld&, GameObject& g, RoutineHandle&) { g.SetActive(false); }},
    };
    const Wait kinds[] = {Wait::Frame, Wait::Fixed, Wait::End, Wait::Seconds0, Wait::Real0, Wait::Until};
    constexpr int kKinds = static_cast<int>(std::size(kinds));
    for (const EndCase& e : ends) {
        for (int k = 0; k <= kKinds + 1; ++k) {
            SCOPED_TRACE(testing::Message() << e.name << " wait " << k);
            TestWorld w(OneStepAFrame());
            GameObject& g = w.Create("owner");
            Host& host = g.AddComponent<Host>();
            Host& other = w.Create("other").AddComponent<Host>();
            int resumed = 0;
            RoutineHandle h;
            RoutineHandle target = other.StartRoutine(Forever());
            other.StartRoutine(AtEndThen([&] {
                if (k < kKinds)
                    h = host.StartRoutine(CountAfter(kinds[k], &resumed));
                else if (k == kKinds)
                    h = host.StartRoutine(CountAfterSeconds(0.5f, &resumed));  // a long timed wait
                else
                    h = host.StartRoutine(CountAfterHandle(target, &resumed));
                e.end(w, g, h);
                target.Stop();  // would wake the handle's waiter at the next pass
            }));
            w.Step(40);
            EXPECT_EQ(resumed, 0);
            EXPECT_FALSE(h.Running());
        }
    }
}

// A routine stopped by another one in the very pass in which both come due does not resume.
TEST(RoutineOrder, ARoutineStoppedEarlierInItsOwnPassDoesNotResume) {
    const Wait kinds[] = {Wait::Frame, Wait::Fixed, Wait::End, Wait::Seconds0, Wait::Until};
    for (Wait kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        TestWorld w(OneStepAFrame());
        Host& host = w.Create("host").AddComponent<Host>();
        int resumed = 0;
        RoutineHandle victim;
        host.StartRoutine(StopThen(kind, &victim));
        victim = host.StartRoutine(CountAfter(kind, &resumed));
        w.Step(3);
        EXPECT_EQ(resumed, 0);
        EXPECT_FALSE(victim.Running());
    }
}

// Scaled waits follow the time scale as it changes during the wait; real-time waits ignore it.
TEST(RoutineOrder, TimedWaitsFollowTimeScaleChanges) {
    struct ScaleCase {
        float scale;  // set after half a second
        int scaledFrame, realFrame;
    };
    const ScaleCase cases[] = {{1.f, 10, 10}, {0.5f, 15, 10}, {2.f, 8, 10}, {0.f, -1, 10}};
    for (const ScaleCase& k : cases) {
        SCOPED_TRACE(k.scale);
        TestWorld::Options o;
        o.frame = 0.1f;
        TestWorld w(o);
        struct Timed : Component {
            int scaledAt = -1, realAt = -1;
            Routine Scaled() {
                co_await Seconds{1.f};
                scaledAt = static_cast<int>(Time::frameCount());
            }
            Routine Real() {
                co_await RealSeconds{1.f};
                realAt = static_cast<int>(Time::frameCount());
            }
        };
        Timed& t = w.Create("timed").AddComponent<Timed>();
        t.StartRoutine(t.Scaled());
        t.StartRoutine(t.Real());
        w.Step(5);
        Time::SetTimeScale(k.scale);
        w.Step(20);
        EXPECT_EQ(t.scaledAt, k.scaledFrame);
        EXPECT_EQ(t.realAt, k.realFrame);
        Time::SetTimeScale(1.f);
    }
}

namespace {
Routine FinishAfterTwoFrames() {
    co_await NextFrame{};
    co_await NextFrame{};
}
// Waits a frame, then on the handle; writes "+<frames since start> <phase>" when it resumes.
Routine LogAfterHandle(const RoutineHandle* h, const Probe* probe, std::string* out) {
    const auto start = Time::frameCount();
    co_await NextFrame{};
    co_await *h;
    *out = "+" + std::to_string(Time::frameCount() - start) + " " + probe->phase;
}
struct HandleCase {
    const char* name;
    bool finishes;     // the target ends by itself in the second frame; else it runs until stopped
    bool waiterFirst;  // the waiter was started before its target
    // Ends the target somewhere in the second frame.
    std::function<void(Probe&, Host& stopper, RoutineHandle& target)> end;
    const char* expected;
};
}  // namespace

// A routine waiting on a handle resumes in the pass in which its target finishes, right after it, or
// at the next pass when the target is stopped or loses its owner.
TEST(RoutineOrder, AHandleWaiterResumesWhenItsTargetEnds) {
    const HandleCase cases[] = {
        {"finishes", true, false, [](Probe&, Host&, RoutineHandle&) {}, "+2 update"},
        {"finishes, waiter started first", true, true, [](Probe&, Host&, RoutineHandle&) {}, "+2 update"},
        {"stopped in a step callback", false, false,
         [](Probe& p, Host&, RoutineHandle& t) { p.atFixed = [&t] { t.Stop(); }; }, "+2 fixed"},
        {"stopped in a frame callback", false, true,
         [](Probe& p, Host&, RoutineHandle& t) { p.atUpdate = [&t] { t.Stop(); }; }, "+2 update"},
        {"stopped in the drawing pass", false, false,
         [](Probe& p, Host&, RoutineHandle& t) { p.atGui = [&t] { t.Stop(); }; }, "+2 gui"},
        {"stopped by a routine in the step pass", false, false,
         [](Probe&, Host& s, RoutineHandle& t) { s.StartRoutine(StopThen(Wait::Fixed, &t)); }, "+2 update"},
        {"stopped by a routine in the frame pass", false, true,
         [](Probe&, Host& s, RoutineHandle& t) { s.StartRoutine(StopThen(Wait::Frame, &t)); }, "+2 gui"},
        {"stopped by a routine at the end of the frame", false, false,
         [](Probe&, Host& s, RoutineHandle& t) { s.StartRoutine(StopThen(Wait::End, &t)); }, "+3 fixed"},
        {"owner destroyed at once in a frame callback", false, false,
         [](Probe& p, Host&, RoutineHandle&) {
             p.atUpdate = [] { DestroyImmediate(*GameObject::Find("target")); };
         },
         "+2 update"},
        {"owner destroyed at the end of the frame", false, true,
         [](Probe& p, Host&, RoutineHandle&) { p.atUpdate = [] { Destroy(*GameObject::Find("target")); }; },
         "+3 fixed"},
    };
    for (const HandleCase& k : cases) {
        SCOPED_TRACE(k.name);
        TestWorld w(OneStepAFrame());
        Probe& probe = w.Create("probe").AddComponent<Probe>();
        Host& owner = w.Create("target").AddComponent<Host>();
        Host& waiter = w.Create("waiter").AddComponent<Host>();
        Host& stopper = w.Create("stopper").AddComponent<Host>();
        w.Step();
        std::string got;
        RoutineHandle target;
        auto startTarget = [&] {
            target = owner.StartRoutine(k.finishes ? FinishAfterTwoFrames() : Forever());
        };
        if (k.waiterFirst) {
            waiter.StartRoutine(LogAfterHandle(&target, &probe, &got));
            startTarget();
        } else {
            startTarget();
            waiter.StartRoutine(LogAfterHandle(&target, &probe, &got));
        }
        w.Step();
        EXPECT_TRUE(got.empty());
        k.end(probe, stopper, target);
        w.Step(3);
        EXPECT_EQ(got, k.expected);
        EXPECT_FALSE(target.Running());
    }
}

// A disabled component's routines go on, whatever they wait for, and one can still be started on it:
// only deactivating or destroying its object ends them.
TEST(RoutineOrder, ADisabledOwnersRoutinesGoOn) {
    const Wait kinds[] = {Wait::Frame, Wait::Fixed, Wait::End, Wait::Seconds0, Wait::Real0, Wait::Until};
    for (Wait kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        TestWorld w(OneStepAFrame());
        Host& host = w.Create("host").AddComponent<Host>();
        int resumed = 0;
        host.StartRoutine(CountAfter(kind, &resumed));
        host.SetEnabled(false);
        host.StartRoutine(CountAfter(kind, &resumed));
        w.Step(2);
        EXPECT_EQ(resumed, 2);
    }
}

namespace {
Routine CountFrames(int n, int* frames) {
    for (int i = 0; i < n; ++i) {
        co_await NextFrame{};
        ++*frames;
    }
}
}  // namespace

// Many routines ending in every way and in any order (finishing, stopped, their owner destroyed) are
// swept without disturbing the ones that go on: a routine started first and one started last keep
// resuming every frame throughout.
TEST(RoutineOrder, RoutinesEndingInAnyOrderLeaveTheOthersRunning) {
    TestWorld w(OneStepAFrame());
    std::vector<Host*> hosts;
    for (int i = 0; i < 5; ++i)
        hosts.push_back(&w.Create("host" + std::to_string(i)).AddComponent<Host>());
    Host& keeper = w.Create("keeper").AddComponent<Host>();
    int first = 0, last = 0, counted = 0;
    keeper.StartRoutine(CountFrames(1000, &first));
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 200; ++i) {
        Host& h = *hosts[static_cast<std::size_t>(i % 5)];
        if (i % 3 == 0)
            handles.push_back(
                h.StartRoutine("r", CountAfterSeconds(0.02f * static_cast<float>(i % 13), &counted)));
        else
            handles.push_back(h.StartRoutine("r", CountFrames(i % 7 + 1, &counted)));
    }
    keeper.StartRoutine(CountFrames(1000, &last));
    for (int f = 0; f < 20; ++f) {
        for (std::size_t i = 0; i < handles.size(); ++i)
            if (static_cast<int>(i % 11) == f) handles[i].Stop();
        if (f == 4) Destroy(hosts[0]->gameObject());
        w.Step();
    }
    for (auto& h : handles)
        EXPECT_FALSE(h.Running());
    for (std::size_t i = 1; i < hosts.size(); ++i)
        EXPECT_FALSE(hosts[i]->IsRoutineRunning("r"));
    EXPECT_EQ(first, 20);
    EXPECT_EQ(last, 20);
    EXPECT_GT(counted, 0);
}
