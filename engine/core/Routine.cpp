#include "engine/core/Routine.hpp"

#include <cassert>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/detail/Guard.hpp"
#include "engine/core/detail/Runtime.hpp"

namespace engine {

namespace {

using Handle = std::coroutine_handle<Routine::promise_type>;

void DestroyFrame(RoutineState& s) {
    if (s.handle) {
        auto h = s.handle;
        s.handle = nullptr;
        h.destroy();
    }
}

// Control passes between routines through a trampoline: a routine that hands over (a parent starting
// its child, a finished child waking its parent) leaves the next routine in the innermost running
// ResumeState's slot and suspends; that loop then resumes it. Unlike a symmetric transfer this needs no
// tail call from the compiler, so a long chain does not grow the stack in any build.
struct Trampoline {
    std::shared_ptr<RoutineState> next;
};
Trampoline* g_trampoline = nullptr;

// Resumes one routine; returns after it (and whatever it hands control to) reaches a wait or its end.
// `running` is true exactly while a routine's frame executes.
void ResumeState(const std::shared_ptr<RoutineState>& first) {
    Trampoline here;
    Trampoline* const outer = g_trampoline;
    g_trampoline = &here;
    std::shared_ptr<RoutineState> sp = first;
    while (sp) {
        RoutineState& s = *sp;
        if (!s.done && !s.cancelled && s.handle && !s.running) {
            s.wait = WaitKind::None;
            s.pred = nullptr;
            s.child.reset();
            s.awaited.reset();
            s.running = true;
            s.handle.resume();
            // Its frame has reached a suspension point (or its end) by now.
            s.running = false;
            if (s.cancelled) DestroyFrame(s);
        }
        sp = std::move(here.next);
        here.next.reset();
    }
    g_trampoline = outer;
}

// Lets `sp` run as soon as the current routine has suspended (see Trampoline).
void HandOver(std::shared_ptr<RoutineState> sp) {
    if (g_trampoline)
        g_trampoline->next = std::move(sp);
    else
        ResumeState(sp);  // not reached: every routine runs inside a ResumeState
}

// The routines still waiting for `s` (each waits on it at most once), taken off its list.
std::vector<std::shared_ptr<RoutineState>> TakeWaiters(RoutineState& s) {
    std::vector<std::shared_ptr<RoutineState>> out;
    for (auto& w : s.waiters)
        if (auto p = w.lock(); p && !p->done && !p->cancelled && p->wait == WaitKind::Child &&
                               (p->child.get() == &s || p->awaited.get() == &s))
            out.push_back(std::move(p));
    s.waiters.clear();
    return out;
}

void Cancel(RoutineState& s) {
    if (s.cancelled || s.done) return;
    s.cancelled = true;
    if (s.child) Cancel(*s.child);
    if (!s.running) DestroyFrame(s);
    // Its waiters resume at the scheduler's next pass (see Ready): waking them here would run game
    // code in the middle of whatever stopped this routine (a destroy, a deactivation).
    if (HasRT()) RT().routinesDirty = true;
}

void Register(const std::shared_ptr<RoutineState>& s, Component* owner, std::string name) {
    s->owner = Ref<Component>(owner);
    s->name = std::move(name);
    s->seq = ++RT().routineSeq;
    s->started = true;
    RT().routines.push_back(s);
    if (owner) RT().routinesByOwner[owner->InstanceId()].push_back(s);
}

bool Ready(const RoutineState& s, WaitKind phase) {
    const auto& rt = RT();
    switch (s.wait) {
        case WaitKind::Seconds:
            return phase == WaitKind::NextFrame && rt.frame > s.waitFrame && rt.time >= s.until;
        case WaitKind::RealSeconds:
            return phase == WaitKind::NextFrame && rt.frame > s.waitFrame && rt.unscaledTime >= s.until;
        case WaitKind::NextFrame:
            return phase == WaitKind::NextFrame && rt.frame > s.waitFrame;
        case WaitKind::Until:
            return phase == WaitKind::NextFrame && rt.frame > s.waitFrame && s.pred && s.pred();
        case WaitKind::NextFixedStep:
            return phase == WaitKind::NextFixedStep && rt.fixedSteps > s.waitFixed;
        case WaitKind::EndOfFrame:
            // A wait that began in this frame's end phase resumes at the next frame's end.
            return phase == WaitKind::EndOfFrame;
        case WaitKind::Child: {
            // A finished target hands control over itself; a stopped one, or one whose owner went
            // away without stopping it, leaves its waiters to be resumed here.
            const RoutineState* t = s.child ? s.child.get() : s.awaited.get();
            return !t || t->done || t->cancelled || (!t->owner.IsUnset() && !t->owner);
        }
        default:
            return false;
    }
}

}  // namespace

namespace detail {
RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h) {
    return *h.promise().state;
}
void BeginWait(RoutineState& s, WaitKind kind) {
    auto& rt = RT();
    s.running = false;
    s.wait = kind;
    s.waitFrame = rt.frame;
    s.waitFixed = rt.fixedSteps;
}
}  // namespace detail

std::coroutine_handle<> Routine::promise_type::Final::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    RoutineState& s = *h.promise().state;
    s.done = true;
    s.running = false;
    if (HasRT()) RT().routinesDirty = true;
    // This frame is suspended for good, so handing control to its waiters is safe. All but the last
    // run from here; the last runs next from the trampoline, in this frame's place.
    auto waiters = TakeWaiters(s);
    if (waiters.empty()) return std::noop_coroutine();
    for (std::size_t i = 0; i + 1 < waiters.size(); ++i)
        ResumeState(waiters[i]);
    HandOver(std::move(waiters.back()));
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine threw: ") + e.what());
    } catch (...) {
        Log::Error("Routine threw an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (state_ && !state_->started) DestroyFrame(*state_);
        state_ = std::move(o.state_);
    }
    return *this;
}

Routine::~Routine() {
    // A routine never started owns its frame; a started one belongs to the scheduler.
    if (state_ && !state_->started) DestroyFrame(*state_);
}

Routine::Awaiter Routine::operator co_await() && {
    return Awaiter{Release()};
}

bool Routine::Awaiter::await_ready() {
    return !child || !child->handle;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    RoutineState& parent = detail::StateOf(h);
    Component* owner = parent.owner.get();
    Register(child, owner, parent.name);
    parent.running = false;
    parent.wait = WaitKind::Child;
    parent.child = child;
    child->waiters.push_back(h.promise().state);
    HandOver(child);
    return std::noop_coroutine();
}

void RoutineHandle::Stop() {
    if (state_) Cancel(*state_);
}

void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState& s = detail::StateOf(h);
    s.running = false;
    s.wait = WaitKind::Child;
    s.awaited = target;
    target->waiters.push_back(h.promise().state);
}

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto& s = detail::StateOf(h);
    detail::BeginWait(s, WaitKind::Seconds);
    s.until = RT().time + seconds;
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto& s = detail::StateOf(h);
    detail::BeginWait(s, WaitKind::RealSeconds);
    s.until = RT().unscaledTime + seconds;
}
void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(detail::StateOf(h), WaitKind::NextFrame);
}
void NextFixedStep::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(detail::StateOf(h), WaitKind::NextFixedStep);
}
void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(detail::StateOf(h), WaitKind::EndOfFrame);
}
void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto& s = detail::StateOf(h);
    detail::BeginWait(s, WaitKind::Until);
    s.pred = condition;
}

// ---- scheduler ----

void ResumeRoutines(WaitKind phase) {
    auto& rt = RT();
    // Routines started during this pass wait for a later one; an end-of-frame wait begun during the
    // end-of-frame pass waits for the next frame's. Nothing is erased from the list until the
    // end-of-frame compaction, so indices stay valid while routines run.
    const std::size_t n = rt.routines.size();
    auto& ready = rt.readyScratch;
    ready.clear();
    for (std::size_t i = 0; i < n; ++i) {
        auto& s = *rt.routines[i];
        if (s.done || s.cancelled) continue;
        // The owner is checked when the routine is resumed; its destruction cancels it anyway.
        if (Ready(s, phase)) ready.push_back(i);
    }
    for (std::size_t k = 0; k < ready.size(); ++k) {
        std::shared_ptr<RoutineState> s = rt.routines[ready[k]];
        if (s->done || s->cancelled) continue;
        if (!s->owner.IsUnset() && !s->owner) {
            Cancel(*s);
            continue;
        }
        if (s->wait == WaitKind::Child) {
            RoutineState* t = s->child ? s->child.get() : s->awaited.get();
            if (t && !t->done && !t->cancelled) Cancel(*t);  // its owner is gone
        }
        ResumeState(s);
    }
    if (phase == WaitKind::EndOfFrame) CompactRoutines();
}

void CancelRoutinesOf(const Component& c) {
    if (!HasRT()) return;
    auto& by = RT().routinesByOwner;
    auto it = by.find(c.InstanceId());
    if (it == by.end()) return;
    auto states = std::move(it->second);
    by.erase(it);
    for (auto& w : states)
        if (auto s = w.lock()) Cancel(*s);
}

void CompactRoutines() {
    auto& rt = RT();
    if (!rt.routinesDirty) return;
    rt.routinesDirty = false;
    for (auto it = rt.routinesByOwner.begin(); it != rt.routinesByOwner.end();) {
        std::erase_if(it->second, [](const std::weak_ptr<RoutineState>& w) {
            auto s = w.lock();
            return !s || s->done || s->cancelled;
        });
        it = it->second.empty() ? rt.routinesByOwner.erase(it) : std::next(it);
    }
    std::erase_if(rt.routines, [](const std::shared_ptr<RoutineState>& s) {
        if (s->running) return false;
        if (s->done || s->cancelled) {
            DestroyFrame(*s);
            return true;
        }
        return false;
    });
}

// ---- component-side API ----

RoutineHandle Component::StartRoutine(Routine r) {
    return StartRoutine(std::string(), std::move(r));
}

RoutineHandle Component::StartRoutine(std::string name, Routine r) {
    auto s = r.Release();
    if (!s || !s->handle) return {};
    if (!HasRT()) DestroyFrame(*s);  // not to be left behind by the guard's early return
    FARM_GUARD_ENGINE({});
    if (!gameObject().activeInHierarchy() || destroying_) {
        Log::Warning("Routine \"" + name + "\" not started: its object \"" + gameObject().name() +
                     "\" is inactive");
        DestroyFrame(*s);
        return {};
    }
    Register(s, this, std::move(name));
    ResumeState(s);
    return RoutineHandle(s);
}

void Component::StopRoutine(std::string_view name) {
    if (!HasRT()) return;
    auto& by = RT().routinesByOwner;
    auto it = by.find(InstanceId());
    if (it == by.end()) return;
    auto states = it->second;  // cancelling may touch the index
    for (auto& w : states)
        if (auto s = w.lock(); s && s->name == name) Cancel(*s);
}

void Component::StopRoutine(const RoutineHandle& h) const {
    if (h.state()) Cancel(*h.state());
}

void Component::StopAllRoutines() {
    CancelRoutinesOf(*this);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    if (!HasRT()) return false;
    auto& by = RT().routinesByOwner;
    auto it = by.find(InstanceId());
    if (it == by.end()) return false;
    for (auto& w : it->second)
        if (auto s = w.lock(); s && s->name == name && !s->done && !s->cancelled) return true;
    return false;
}

}  // namespace engine
