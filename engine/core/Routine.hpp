#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class Component;
class Routine;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, NextFixedStep, EndOfFrame, Until, Child };

// Book-keeping of one running routine; owned by the scheduler. The fields the scheduler reads on
// every pass come first, so a pass over many routines touches one cache line of each.
struct RoutineState {
    std::coroutine_handle<> handle;
    WaitKind wait = WaitKind::None;
    bool started = false;
    bool done = false;
    bool cancelled = false;
    bool running = false;
    bool listedEnded = false;     // on the scheduler's list of routines to sweep
    std::uint64_t seq = 0;        // start order
    std::uint64_t waitFrame = 0;  // frame in which the wait began
    std::uint64_t waitFixed = 0;  // fixed step count when the wait began
    std::uint64_t readyPass = 0;  // the last scheduler pass that took it up
    Ref<Component> owner;
    const void* ownerLife = nullptr;        // the owner's liveness record (kept by `owner`), to prefetch
    double until = 0;                       // Seconds / RealSeconds target
    std::size_t slot = 0;                   // index in the scheduler's list of started routines
    std::function<bool()> pred;             // Until
    std::shared_ptr<RoutineState> child;    // the child routine this one runs and waits for (owned)
    std::shared_ptr<RoutineState> awaited;  // a started routine this one waits for through its handle
    std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting for this one, in wait order
    std::string name;
};

// A routine: a C++20 coroutine run by the engine's scheduler on the main thread. Calling a routine
// function creates it unstarted; Component::StartRoutine runs it synchronously up to its first wait.
// A routine ends with its owner component (destroyed, or its object deactivated).
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept;
    ~Routine();

    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool Valid() const { return state_ != nullptr; }
    std::shared_ptr<RoutineState> Release() { return std::move(state_); }

    // Awaiting a routine starts it (when not yet started) and resumes the caller when it ends.
    // Control passes from the caller to the child and back through the scheduler's trampoline, so a
    // long chain of routines awaiting routines does not grow the stack.
    struct Awaiter {
        std::shared_ptr<RoutineState> child;
        bool await_ready();
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h);
        void await_resume() {}
    };
    Awaiter operator co_await() &&;

private:
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    std::shared_ptr<RoutineState> state_;
};

// A handle to a started routine: ask whether it runs, stop it, or await it from another routine.
// Every routine awaiting a handle resumes when its target ends: when it finishes (at once), or when it
// is stopped or its owner goes away (at the scheduler's next pass).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const { return state_ && !state_->done && !state_->cancelled; }
    void Stop();
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const { return !target || target->done || target->cancelled; }
        void await_suspend(std::coroutine_handle<Routine::promise_type> h);
        void await_resume() {}
    };
    Awaiter operator co_await() const { return {state_}; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h);
// Marks the routine as waiting and files it where the scheduler looks for that kind of wait.
void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until = 0);
}  // namespace detail

// Wait this many seconds of scaled game time (a zero wait still yields to the next frame).
struct Seconds {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const {}
};
// Wait this many seconds of real (unscaled) time.
struct RealSeconds {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const {}
};
// Resume in the next frame, after the per-frame callbacks.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const {}
};
// Resume at the next physics step, after the per-step callbacks and before the world steps.
struct NextFixedStep {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const {}
};
// Resume at the end of this frame, after drawing.
struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const {}
};
// Resume in the first later frame in which the condition holds (checked once per frame).
// With GCC 12, a temporary Until holding a capturing lambda inside a member coroutine can be destroyed
// before it is awaited; bind it to a named local first (`Until wait{...}; co_await wait;`).
struct Until {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const {}
};

}  // namespace engine
