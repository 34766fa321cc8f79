#include "engine/core/Routine.hpp"

#include <algorithm>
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
            if (s.pred) s.pred = nullptr;
            if (s.child) s.child.reset();
            if (s.awaited) s.awaited.reset();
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

// A routine waiting on `t` (as its child or through its handle) may go on: `t` has ended.
bool TargetEnded(const RoutineState& s) {
    // A finished target hands control over itself; a stopped one, or one whose owner went away
    // without stopping it, leaves its waiters to be resumed by a scheduler pass.
    const RoutineState* t = s.child ? s.child.get() : s.awaited.get();
    return !t || t->done || t->cancelled || (!t->owner.IsUnset() && !t->owner);
}

void ListEnded(RoutineState& s) {
    auto& rt = RT();
    rt.routinesDirty = true;
    if (s.started && !s.listedEnded) {
        s.listedEnded = true;
        rt.endedRoutines.push_back(&s);
    }
}

void Cancel(RoutineState& s) {
    if (s.cancelled || s.done) return;
    s.cancelled = true;
    if (s.child) Cancel(*s.child);
    if (!s.running) DestroyFrame(s);
    if (!HasRT()) return;
    auto& rt = RT();
    if (s.wait == WaitKind::Seconds || s.wait == WaitKind::RealSeconds) ++rt.staleTimers;
    ListEnded(s);
    // Its waiters resume at the scheduler's next pass: waking them here would run game code in the
    // middle of whatever stopped this routine (a destroy, a deactivation).
    for (auto& w : s.waiters)
        if (auto p = w.lock(); p && !p->done && !p->cancelled && p->wait == WaitKind::Child &&
                               (p->child.get() == &s || p->awaited.get() == &s))
            rt.wokenQueue.push_back({p->seq, std::move(p)});
}

void Register(const std::shared_ptr<RoutineState>& s, Component* owner, std::string name) {
    auto& rt = RT();
    s->owner = Ref<Component>(owner);
    s->ownerLife = owner ? owner->life().get() : nullptr;
    s->name = std::move(name);
    s->seq = ++rt.routineSeq;
    s->started = true;
    s->slot = rt.routines.size();
    rt.routines.push_back(s);
    if (owner) rt.routinesByOwner[owner->InstanceId()].push_back(s);
}

bool BySeq(const QueuedRoutine& a, const QueuedRoutine& b) {
    return a.seq < b.seq;
}
// Heap order for the timers: the earliest wake time on top, start order among equal times.
bool LaterTimer(const TimedRoutine& a, const TimedRoutine& b) {
    return a.until != b.until ? a.until > b.until : a.seq > b.seq;
}

// Collects the routines due in one pass, in start order (each at most once per pass).
class DueList {
public:
    DueList(std::vector<QueuedRoutine>& out, std::uint64_t pass) : out_(out), pass_(pass) {}
    void Add(std::uint64_t seq, std::shared_ptr<RoutineState>&& s) {
        if (s->readyPass == pass_) return;
        s->readyPass = pass_;
        if (!out_.empty() && out_.back().seq > seq) sorted_ = false;
        out_.push_back({seq, std::move(s)});
    }
    // Ends a group of additions: every group is put in start order on its own (most already are)
    // and merged into what came before.
    void EndGroup() {
        const auto mid = out_.begin() + static_cast<std::ptrdiff_t>(groupStart_);
        if (!sorted_) {
            if (!std::is_sorted(mid, out_.end(), BySeq)) std::sort(mid, out_.end(), BySeq);
            if (mid != out_.begin() && mid != out_.end() && (mid - 1)->seq > mid->seq)
                std::inplace_merge(out_.begin(), mid, out_.end(), BySeq);
        }
        groupStart_ = out_.size();
        sorted_ = true;
    }

private:
    std::vector<QueuedRoutine>& out_;
    std::uint64_t pass_;
    std::size_t groupStart_ = 0;
    bool sorted_ = true;
};

// Many routines are walked per pass, each state, owner record and frame its own heap block: ask for
// them a few entries ahead so the walk does not wait on memory one routine at a time.
template <class Entry>
void PrefetchState(const std::vector<Entry>& v, std::size_t i) {
    if (i < v.size()) __builtin_prefetch(v[i].state.get());
}
void PrefetchResume(const std::vector<QueuedRoutine>& v, std::size_t i) {
    if (i >= v.size()) return;
    const RoutineState& s = *v[i].state;
    __builtin_prefetch(s.handle.address());
    if (s.ownerLife) __builtin_prefetch(s.ownerLife);
}

// Walks a queue of one wait kind: a routine still waiting that way is due when `due` says so and
// stays queued otherwise; anything else (ended, or waiting on something else by now) drops out.
template <class Due>
void TakeDue(std::vector<QueuedRoutine>& queue, std::vector<QueuedRoutine>& scratch, WaitKind kind,
             DueList& list, Due&& due) {
    scratch.clear();
    scratch.swap(queue);  // routines that begin this kind of wait during the pass wait for a later one
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        PrefetchState(scratch, i + 16);
        auto& e = scratch[i];
        RoutineState& s = *e.state;
        if (s.done || s.cancelled || s.wait != kind) continue;
        if (due(s))
            list.Add(e.seq, std::move(e.state));
        else
            queue.push_back(std::move(e));
    }
    scratch.clear();
    list.EndGroup();
}

// Pops the timers due by `now`; a timer whose wait began in this very frame waits for the next one.
void TakeTimers(std::vector<TimedRoutine>& heap, std::vector<TimedRoutine>& held, WaitKind kind, double now,
                DueList& list) {
    auto& rt = RT();
    held.clear();
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end(), LaterTimer);
        TimedRoutine e = std::move(heap.back());
        heap.pop_back();
        RoutineState& s = *e.state;
        if (s.done || s.cancelled || s.wait != kind) {
            if (rt.staleTimers > 0) --rt.staleTimers;
            continue;
        }
        if (rt.frame > s.waitFrame)
            list.Add(e.seq, std::move(e.state));
        else
            held.push_back(std::move(e));
    }
    for (auto& e : held) {
        heap.push_back(std::move(e));
        std::push_heap(heap.begin(), heap.end(), LaterTimer);
    }
    held.clear();
    list.EndGroup();
}

void DropStaleTimers(std::vector<TimedRoutine>& heap, WaitKind kind) {
    std::erase_if(heap, [kind](const TimedRoutine& e) {
        return e.state->done || e.state->cancelled || e.state->wait != kind;
    });
    std::make_heap(heap.begin(), heap.end(), LaterTimer);
}

}  // namespace

namespace detail {
RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h) {
    return *h.promise().state;
}
void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until) {
    auto& rt = RT();
    const std::shared_ptr<RoutineState>& sp = h.promise().state;
    RoutineState& s = *sp;
    s.running = false;
    s.wait = kind;
    s.waitFrame = rt.frame;
    s.waitFixed = rt.fixedSteps;
    s.until = until;
    switch (kind) {
        case WaitKind::NextFrame:
            rt.frameQueue.push_back({s.seq, sp});
            break;
        case WaitKind::NextFixedStep:
            rt.fixedQueue.push_back({s.seq, sp});
            break;
        case WaitKind::EndOfFrame:
            rt.endQueue.push_back({s.seq, sp});
            break;
        case WaitKind::Until:
            rt.untilQueue.push_back({s.seq, sp});
            break;
        case WaitKind::Seconds:
        case WaitKind::RealSeconds: {
            auto& heap = kind == WaitKind::Seconds ? rt.scaledTimers : rt.realTimers;
            heap.push_back({until, s.seq, sp});
            std::push_heap(heap.begin(), heap.end(), LaterTimer);
            break;
        }
        default:
            break;
    }
}
}  // namespace detail

std::coroutine_handle<> Routine::promise_type::Final::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    RoutineState& s = *h.promise().state;
    s.done = true;
    s.running = false;
    if (HasRT()) ListEnded(s);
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
    detail::BeginWait(h, WaitKind::Seconds, RT().time + seconds);
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, WaitKind::RealSeconds, RT().unscaledTime + seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, WaitKind::NextFrame);
}
void NextFixedStep::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, WaitKind::NextFixedStep);
}
void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, WaitKind::EndOfFrame);
}
void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::StateOf(h).pred = condition;
    detail::BeginWait(h, WaitKind::Until);
}

// ---- scheduler ----

void ResumeRoutines(WaitKind phase) {
    auto& rt = RT();
    // Only the queues that can hold a routine due in this pass are looked at. Routines that begin a
    // wait during the pass (started now, or resumed now) wait for a later pass; an end-of-frame wait
    // begun during the end-of-frame pass waits for the next frame's. The due routines resume in start
    // order, whatever they waited for.
    std::vector<QueuedRoutine> ready = std::move(rt.readyScratch);
    ready.clear();
    DueList due(ready, ++rt.resumePass);
    const std::uint64_t frame = rt.frame;
    if (phase == WaitKind::NextFrame) {
        // Conditions are checked in start order, all before any routine of this pass resumes.
        if (!std::is_sorted(rt.untilQueue.begin(), rt.untilQueue.end(), BySeq))
            std::sort(rt.untilQueue.begin(), rt.untilQueue.end(), BySeq);
        TakeDue(rt.untilQueue, rt.takeScratch, WaitKind::Until, due,
                [frame](RoutineState& s) { return frame > s.waitFrame && s.pred && s.pred(); });
    }
    {
        // Waiters of stopped targets, woken since the last pass.
        auto woken = std::move(rt.wokenQueue);
        rt.wokenQueue.clear();
        for (auto& e : woken)
            if (!e.state->done && !e.state->cancelled && e.state->wait == WaitKind::Child &&
                TargetEnded(*e.state))
                due.Add(e.seq, std::move(e.state));
        due.EndGroup();
    }
    switch (phase) {
        case WaitKind::NextFrame:
            TakeDue(rt.frameQueue, rt.takeScratch, WaitKind::NextFrame, due,
                    [frame](const RoutineState& s) { return frame > s.waitFrame; });
            TakeTimers(rt.scaledTimers, rt.heldTimers, WaitKind::Seconds, rt.time, due);
            TakeTimers(rt.realTimers, rt.heldTimers, WaitKind::RealSeconds, rt.unscaledTime, due);
            break;
        case WaitKind::NextFixedStep: {
            const std::uint64_t steps = rt.fixedSteps;
            TakeDue(rt.fixedQueue, rt.takeScratch, WaitKind::NextFixedStep, due,
                    [steps](const RoutineState& s) { return steps > s.waitFixed; });
            break;
        }
        case WaitKind::EndOfFrame:
            TakeDue(rt.endQueue, rt.takeScratch, WaitKind::EndOfFrame, due,
                    [](const RoutineState&) { return true; });
            break;
        default:
            break;
    }
    for (std::size_t k = 0; k < ready.size(); ++k) {
        PrefetchState(ready, k + 8);
        PrefetchResume(ready, k + 4);
        // Taken out of the list so that it is let go here, while its state is still in cache.
        const std::shared_ptr<RoutineState> sp = std::move(ready[k].state);
        RoutineState& s = *sp;
        if (s.done || s.cancelled) continue;
        // The owner is checked when the routine is resumed; its destruction cancels it anyway.
        if (!s.owner.IsUnset() && !s.owner) {
            Cancel(s);
            continue;
        }
        if (s.wait == WaitKind::Child) {
            RoutineState* t = s.child ? s.child.get() : s.awaited.get();
            if (t && !t->done && !t->cancelled) Cancel(*t);  // its owner is gone
        }
        ResumeState(sp);
    }
    ready.clear();
    rt.readyScratch = std::move(ready);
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
    // Only the routines that ended since the last sweep are looked at.
    auto ended = std::move(rt.endedRoutines);
    rt.endedRoutines.clear();
    std::vector<std::uint64_t> owners;
    for (RoutineState* s : ended) {
        if (s->running) {  // swept once its frame has suspended
            rt.endedRoutines.push_back(s);
            rt.routinesDirty = true;
            continue;
        }
        if (!s->owner.IsUnset()) owners.push_back(s->owner.Id());
    }
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (std::uint64_t id : owners) {
        auto it = rt.routinesByOwner.find(id);
        if (it == rt.routinesByOwner.end()) continue;
        std::erase_if(it->second, [](const std::weak_ptr<RoutineState>& w) {
            auto s = w.lock();
            return !s || s->done || s->cancelled;
        });
        if (it->second.empty()) rt.routinesByOwner.erase(it);
    }
    for (RoutineState* s : ended) {
        if (s->running) continue;
        DestroyFrame(*s);
        // Out of the list of started routines: the last one takes its slot. This may free it.
        const std::size_t slot = s->slot;
        assert(slot < rt.routines.size() && rt.routines[slot].get() == s);
        if (slot + 1 != rt.routines.size()) {
            rt.routines[slot] = std::move(rt.routines.back());
            rt.routines[slot]->slot = slot;
        }
        rt.routines.pop_back();
    }
    // Timers of stopped routines would otherwise stay until their wake time.
    if (rt.staleTimers > 64 && rt.staleTimers * 2 > rt.scaledTimers.size() + rt.realTimers.size()) {
        DropStaleTimers(rt.scaledTimers, WaitKind::Seconds);
        DropStaleTimers(rt.realTimers, WaitKind::RealSeconds);
        rt.staleTimers = 0;
    }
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
