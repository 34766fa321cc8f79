/*
 * Runs the single engine instance: it sets up and tears down the shared state, advances one frame
 * at a time and answers clock queries. Step is the spine, taking modules and components through
 * input, physics steps, per-frame work, drawing and cleanup in a fixed order. Everything shares
 * one Impl reached through g_engine, which is set from construction until the end of destruction.
 * Components destroyed in mid-frame leave null entries in the scene lists, so index walks stay
 * valid until the scenes are compacted near the end of Step.
 */
#include "engine/core/Engine.hpp"

#include <cassert>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/detail/Runtime.hpp"

namespace engine {

namespace {
Engine* g_engine = nullptr;

// Visits the persistent scene first, then the loaded scenes in order. The active check is made
// when a component is reached, so a callback can still switch off one that comes later in the same
// walk.
template <class Fn>
void ForEachLiveComponent(Engine::Impl& rt, Fn&& fn) {
    auto visit = [&](Scene& s) {
        // Index loop: callbacks may add components (they wait for their start) or remove some (nulled).
        const auto& list = detail::ComponentsOf(s);
        // Taken before the walk, so components appended by a callback are first visited by the
        // next walk. The second bound in the loop covers a list that has become shorter.
        const std::size_t n = list.size();
        constexpr std::size_t kAhead = 24;
        for (std::size_t i = 0; i < n && i < list.size(); ++i) {
            // Components are separate heap blocks: ask for one a few entries ahead.
            if (i + kAhead < list.size() && list[i + kAhead]) __builtin_prefetch(list[i + kAhead]);
            Component* c = list[i];
            if (!c || !c->isActiveAndEnabled()) continue;
            fn(*c);
        }
    };
    if (rt.persistent) visit(*rt.persistent);
    for (std::size_t i = 0; i < rt.scenes.size(); ++i)
        visit(*rt.scenes[i]);
}
}  // namespace

// Needs a running engine. Code that may run without one asks HasRT first, as the Time functions
// do.
Engine::Impl& RT() {
    assert(g_engine && "no engine running");
    return *g_engine->impl_;
}
bool HasRT() {
    return g_engine != nullptr;
}

using ComponentCalls = ComponentAccess;

struct EngineAccess {
    static void Unloading(Engine& e, Scene& s) {
        for (auto& m : e.modules_)
            m->OnSceneUnloading(s);
    }
};

void EngineAccessUnloading(Engine& e, Scene& s) {
    EngineAccess::Unloading(e, s);
}

// impl_ is built in the initializer list, before g_engine is set, so RT has its state as soon as
// HasRT turns true. The seed is read from opt_ because opt has already been moved from.
Engine::Engine(EngineOptions opt) : opt_(std::move(opt)), impl_(std::make_unique<Impl>()) {
    assert(!g_engine && "one engine at a time");
    g_engine = this;
    impl_->rng.seed(opt_.seed);
    impl_->persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    impl_->persistent->persistent_ = true;
}

// Modules hear of each unloading while the scene's objects still exist, and they are dropped only
// after the objects of all scenes are destroyed. g_engine is cleared last, so OnDestroy handlers
// can still use RT.
Engine::~Engine() {
    auto& rt = *impl_;
    for (auto& s : rt.scenes) {
        EngineAccess::Unloading(*this, *s);
        s->DestroyAll();
    }
    rt.scenes.clear();
    EngineAccess::Unloading(*this, *rt.persistent);
    rt.persistent->DestroyAll();
    rt.routines.clear();
    modules_.clear();
    rt.persistent.reset();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine);
    return *g_engine;
}
bool Engine::Exists() {
    return g_engine != nullptr;
}

namespace {
// Runs the queued Start calls. The queue is moved out first, so a component queued by a Start
// lands in the fresh list and waits for the next flush, which may come in the same frame. Handles
// to components that died while waiting are dropped.
void FlushStarts(Engine::Impl& rt) {
    if (rt.pendingStart.empty()) return;
    auto pending = std::move(rt.pendingStart);
    rt.pendingStart.clear();
    std::vector<Ref<Component>> waiting;
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(r);
            continue;
        }
        ComponentCalls::Start(*c);
    }
    // Starts that could not run yet (disabled or inactive) wait for a later frame.
    for (auto& r : waiting)
        rt.pendingStart.push_back(r);
}
}  // namespace

void Engine::Step(float dt_sec) {
    auto& rt = *impl_;
    inFrame_ = true;
    ++rt.frame;
    rt.unscaledDt = dt_sec;
    // With a time scale of 0 the accumulator stops growing and no new physics time builds up,
    // while the per-frame callbacks still run with a dt of 0.
    rt.dt = dt_sec * rt.timeScale;

    for (auto& m : modules_)
        m->OnInput();

    // Physics steps.
    rt.accumulator += rt.dt;
    int steps = 0;
    const double fixed = Time::fixedDeltaTime();
    // The small tolerance lets a sum that rounding left just under one step still count as a step.
    // With 0.02 s steps and an empty accumulator, 0.05 s of scaled time runs two steps and carries
    // about 0.01 s over.
    while (rt.accumulator + 1e-9 >= fixed && steps < kMaxStepsPerFrame) {
        FlushStarts(rt);
        // While this is set, Time::deltaTime and Time::time answer with the fixed clock, so the
        // same component code works in both kinds of callback.
        rt.inFixed = true;
        ForEachLiveComponent(rt, [](Component& c) {
            if (ComponentAccess::Started(c)) ComponentCalls::FixedUpdate(c);
        });
        ++rt.fixedSteps;
        ResumeRoutines(WaitKind::NextFixedStep);
        for (auto& m : modules_)
            m->OnPhysicsStep(static_cast<float>(fixed));
        // Advanced after the callbacks and modules, so during a step the fixed clock shows the
        // time at which the step begins.
        rt.fixedTime += fixed;
        rt.inFixed = false;
        rt.accumulator -= fixed;
        ++steps;
    }
    // After a 0.5 s stall with 0.02 s steps, eight steps use 0.16 s and the remaining 0.34 s is
    // cut to 0.01 s, so the backlog does not slow later frames too.
    if (steps == kMaxStepsPerFrame && rt.accumulator > fixed) rt.accumulator = fixed * 0.5;

    rt.time += rt.dt;
    rt.unscaledTime += dt_sec;

    // Frame callbacks, UI events, routines and delayed calls.
    FlushStarts(rt);
    ForEachLiveComponent(rt, [](Component& c) {
        if (ComponentAccess::Started(c)) ComponentCalls::Update(c);
    });
    for (auto& m : modules_)
        m->OnUpdate();
    ResumeRoutines(WaitKind::NextFrame);
    {
        // Calls added by a hook lie beyond n and wait for the next frame. Entries are reached by
        // index each time because a hook may grow the list.
        const std::size_t n = rt.invokes.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (rt.invokes[i].cancelled || rt.invokes[i].due > rt.time) continue;
            Component* c = rt.invokes[i].target.get();
            if (!c) {
                rt.invokes[i].cancelled = true;
                continue;
            }
            std::string name = rt.invokes[i].name;
            // The entry is settled before the hook runs. A repeating call moves on by one interval
            // and fires at most once a frame: due at 1.0 with a repeat of 0.5, at time 2.2 it
            // fires once and is due at 1.5, so it catches up over the next frames.
            if (rt.invokes[i].repeat > 0)
                rt.invokes[i].due += rt.invokes[i].repeat;
            else
                rt.invokes[i].cancelled = true;
            if (!c->CallHook(name))
                Log::Warning("No hook \"" + name + "\" to invoke on \"" + c->name() + "\"");
        }
        std::erase_if(rt.invokes, [](const DelayedCall& d) { return d.cancelled; });
    }

    for (auto& m : modules_)
        m->OnAnimate(rt.dt, rt.unscaledDt);

    ForEachLiveComponent(rt, [](Component& c) {
        if (ComponentAccess::Started(c)) ComponentCalls::LateUpdate(c);
    });
    for (auto& m : modules_)
        m->OnLate();

    for (auto& m : modules_)
        m->OnDraw();
    ForEachLiveComponent(rt, [](Component& c) {
        if (ComponentAccess::Started(c)) ComponentCalls::OnGUI(c);
    });
    for (auto& m : modules_)
        m->OnAfterGUI();

    // End of frame.
    ResumeRoutines(WaitKind::EndOfFrame);
    AdvanceAsyncLoads();
    RunPendingLoads();
    {
        // Due entries are collected first and destroyed after the erase. Destroy without a delay
        // only queues them, and the loop below frees them in this same frame.
        std::vector<TimedDestroy> due;
        std::erase_if(rt.timedDestroys, [&](const TimedDestroy& t) {
            if (t.due > rt.time) return false;
            due.push_back(t);
            return true;
        });
        for (auto& t : due) {
            if (t.obj) Destroy(*t.obj);
            if (t.comp) Destroy(*t.comp);
        }
        // OnDestroy handlers may queue further destroys, so this repeats until both queues are
        // empty. Each queue is moved out before its walk, which keeps new entries from disturbing
        // it.
        while (!rt.destroyQueue.empty() || !rt.componentDestroyQueue.empty()) {
            auto objs = std::move(rt.destroyQueue);
            rt.destroyQueue.clear();
            for (auto& r : objs)
                if (r) ComponentAccess::DestroyObjectNow(*r);
            auto comps = std::move(rt.componentDestroyQueue);
            rt.componentDestroyQueue.clear();
            for (auto& r : comps)
                if (r) ComponentAccess::DestroyComponentNow(*r);
        }
    }
    rt.persistent->Compact();
    for (auto& s : rt.scenes)
        s->Compact();
    CompactRoutines();
    for (auto& m : modules_)
        m->OnEndFrame();
    inFrame_ = false;
}

// Reaches active and enabled components whether or not they have started, unlike the frame
// callbacks in Step, which check Started.
void Engine::NotifyQuit() {
    ForEachLiveComponent(*impl_, [](Component& c) { ComponentCalls::OnApplicationQuit(c); });
}

// ---- Time ----

float Time::deltaTime() {
    return HasRT() ? (RT().inFixed ? fixedDeltaTime() : RT().dt) : 0.f;
}
float Time::unscaledDeltaTime() {
    return HasRT() ? RT().unscaledDt : 0.f;
}
double Time::time() {
    return HasRT() ? (RT().inFixed ? RT().fixedTime : RT().time) : 0.0;
}
double Time::unscaledTime() {
    return HasRT() ? RT().unscaledTime : 0.0;
}
double Time::fixedTime() {
    return HasRT() ? RT().fixedTime : 0.0;
}
std::uint64_t Time::frameCount() {
    return HasRT() ? RT().frame : 0;
}
std::uint64_t Time::fixedStepCount() {
    return HasRT() ? RT().fixedSteps : 0;
}
float Time::timeScale() {
    return HasRT() ? RT().timeScale : 1.f;
}
// Negative values become 0. Step works out dt at its start, so a change made during a frame
// affects dt from the next frame on.
void Time::SetTimeScale(float s) {
    if (HasRT()) RT().timeScale = s < 0 ? 0 : s;
}
bool Time::inFixedStep() {
    return HasRT() && RT().inFixed;
}
int Time::targetFrameRate() {
    return HasRT() ? RT().targetFps : -1;
}
void Time::SetTargetFrameRate(int fps) {
    if (HasRT()) RT().targetFps = fps;
}

}  // namespace engine
