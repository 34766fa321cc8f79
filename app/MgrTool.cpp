/*
 * Runs timed work as routines of one component: waits, effects and tweens are coroutines handed to
 * StartRoutine, while random timers sit in a list that Update ticks. Effects work in two layers:
 * an effect routine keeps time and starts one short tween per step, and the tween routine writes
 * the scale or position each frame. The web helpers build a request and share one coroutine that
 * waits for it and reports through a callback. StopAllEffects has to reset the timers, the busy
 * objects and the routines together.
 */
#include "app/MgrTool.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/anim/TweenScale.hpp"
#include "engine/io/Files.hpp"
#include "engine/ui/GestureRecognizer.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

double Now(bool realtime) {
    return realtime ? engine::Time::unscaledTime() : engine::Time::time();
}

engine::Routine Wait(float seconds, bool realtime) {
    if (realtime)
        co_await engine::RealSeconds{seconds};
    else
        co_await engine::Seconds{seconds};
}

Vec3 Scaled(Vec3 v, float f) {
    return {v.x * f, v.y * f, v.z * f};
}

// The id keeps objects apart and the kind keeps scale and position tweens apart: for id 42,
// "ScaleTween:42" and "PositionTween:42" can run side by side, and stopping one leaves the other.
std::string TweenName(const char* kind, const GameObject& obj) {
    return std::string(kind) + ":" + std::to_string(obj.InstanceId());
}

// Each step is a factor of the object's scale when the steps begin and the seconds taken to reach
// it. The last factor of a table must stay 1, or the object keeps a changed size. This table lasts
// 0.45 s in all.
const std::vector<MgrTool::ScaleStep> kBounceStrong = {{1.3f, 0.1f},  {0.9f, 0.09f},  {1.2f, 0.08f},
                                                       {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}};
const std::vector<MgrTool::ScaleStep> kBounce = {{1.1f, 0.1f}, {0.9f, 0.09f}, {1.05f, 0.08f}, {1.0f, 0.07f}};
const std::vector<MgrTool::ScaleStep> kPulse = {{1.1f, 0.1f}, {1.0f, 0.1f}};
const std::vector<MgrTool::ScaleStep> kPulseSoft = {{1.05f, 0.1f}, {1.0f, 0.1f}};

}  // namespace

void MgrTool::DelayCall(float delay, Action action, bool realtime) {
    StartRoutine("DelayCall", DelayCallRoutine(delay, std::move(action), realtime));
}

engine::Routine MgrTool::DelayCallRoutine(float delay, Action action, bool realtime) {
    co_await Wait(delay, realtime);
    if (action) action();
}

void MgrTool::CallAtEndOfFrame(Action action) {
    // The action is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
    // while captures stay in the lambda object, here a temporary that dies with this statement.
    StartRoutine("CallAtEndOfFrame", [](Action a) -> engine::Routine {
        co_await engine::EndOfFrame{};
        if (a) a();
    }(std::move(action)));
}

void MgrTool::AddRandomTimer(GameObject& owner, Action action, float min, float max) {
    auto t = std::make_shared<RandomTimer>();
    t->owner = &owner;
    t->onFire = std::move(action);
    t->minInterval = min;
    t->maxInterval = max;
    t->interval = engine::Random::Range(min, max);
    _TimerLists.push_back(std::move(t));
}

void MgrTool::AddRandomTimer(GameObject& owner, std::function<void(float)> action, float min, float max) {
    auto t = std::make_shared<RandomTimer>();
    t->owner = &owner;
    t->onFireWithInterval = std::move(action);
    t->minInterval = min;
    t->maxInterval = max;
    t->interval = engine::Random::Range(min, max);
    _TimerLists.push_back(std::move(t));
}

void MgrTool::Update() {
    UpdateRandomTimers();
}

void MgrTool::UpdateRandomTimers() {
    if (_TimerLists.empty()) return;
    // Runs every frame, so it walks the list itself rather than a copy. Callbacks may add timers
    // (they wait for the next tick: only the first `count` entries are walked) or clear the list
    // (the walk stops). Each timer is held while its callbacks run, so clearing cannot free it
    // under its own callback.
    const std::size_t count = _TimerLists.size();
    // A size check alone would miss a callback that clears the list and then adds new timers: with
    // 3 entries before and 3 after, the index still fits but points at other timers. The changed
    // count ends the walk.
    const std::uint64_t clears = clears_;
    for (std::size_t i = 0; i < count && i < _TimerLists.size() && clears == clears_; ++i) {
        const std::shared_ptr<RandomTimer> t = _TimerLists[i];
        if (t->removed) continue;
        if (!t->owner) {
            t->removed = true;
            continue;
        }
        // The test is strict and comes before the addition. With an interval of 1 s and ticks of
        // 0.25 s, five ticks bring elapsed to 1.25 and the sixth fires. Time past the interval is
        // dropped, not carried over into the next one.
        if (t->elapsed > t->interval) {
            // Saved because the next interval is drawn before the callbacks run, so that a
            // callback finds its timer already restarted.
            const float ranOut = t->interval;
            t->interval = engine::Random::Range(t->minInterval, t->maxInterval);
            t->elapsed = 0;
            if (t->onFire) t->onFire();
            if (t->onFireWithInterval && !t->removed) t->onFireWithInterval(ranOut);
        } else {
            t->elapsed += engine::Time::unscaledDeltaTime();
        }
    }
    std::erase_if(_TimerLists, [](const std::shared_ptr<RandomTimer>& t) { return t->removed; });
}

void MgrTool::StopAllEffects() {
    // A tick in progress may still hold one of these timers after the clear; it checks this flag
    // between its two callbacks.
    for (auto& t : _TimerLists)
        t->removed = true;
    _TimerLists.clear();
    ++clears_;
    // A stopped ClickEffect never reaches the line that takes its object off this list, so without
    // this clear the object would go on being refused.
    _ShakeLists.clear();
    StopAllRoutines();
}

// ---- effects ----

void MgrTool::BounceStrong(GameObject& obj, float delay, bool realtime) {
    StartClickEffect(obj, delay, realtime, kBounceStrong);
}
void MgrTool::Bounce(GameObject& obj, float delay, bool realtime) {
    StartClickEffect(obj, delay, realtime, kBounce);
}
void MgrTool::Pulse(GameObject& obj, float delay, bool realtime) {
    StartClickEffect(obj, delay, realtime, kPulse);
}
void MgrTool::PulseSoft(GameObject& obj, float delay, bool realtime) {
    StartClickEffect(obj, delay, realtime, kPulseSoft);
}

// Gate for the four click effects. The 0.5 s window covers short ones, such as Pulse, which is
// over after 0.2 s; the list covers those that a delay stretches past the window. The window runs
// in game time even for a realtime effect.
void MgrTool::StartClickEffect(GameObject& obj, float delay, bool realtime,
                               const std::vector<ScaleStep>& steps) {
    if (_LastShakeObject == &obj && engine::Time::time() - _LastShakeTime < 0.5) return;
    if (std::find(_ShakeLists.begin(), _ShakeLists.end(), Ref<GameObject>(&obj)) != _ShakeLists.end()) return;
    _ShakeLists.push_back(&obj);
    StartRoutine("ClickEffect", ClickEffect(&obj, delay, realtime, steps));
}

engine::Routine MgrTool::ClickEffect(Ref<GameObject> obj, float delay, bool realtime,
                                     std::vector<ScaleStep> steps) {
    _LastShakeObject = obj;
    _LastShakeTime = static_cast<float>(engine::Time::time());
    co_await Wait(delay, realtime);
    if (obj) {
        // Read after the delay and kept for all steps, so the factors do not multiply up: from a
        // scale of 2, Bounce goes to 2.2, 1.8, 2.1 and back to 2.
        const Vec3 base = obj->transform().localScale();
        for (const ScaleStep& step : steps) {
            if (!obj) break;
            StartScaleTween(*obj, Scaled(base, step.factor), step.seconds, realtime);
            co_await Wait(step.seconds, realtime);
        }
    }
    std::erase_if(_ShakeLists, [&](const Ref<GameObject>& r) { return r == obj || !r; });
}

void MgrTool::SquashStretch(GameObject& obj, bool realtime) {
    StartRoutine("SquashStretch", SquashStretchRoutine(&obj, realtime));
}

engine::Routine MgrTool::SquashStretchRoutine(Ref<GameObject> obj, bool realtime) {
    struct Target {
        float x, y, seconds;
    };
    static constexpr Target kSteps[] = {{1.12f, 0.88f, 0.1f},  {0.88f, 1.12f, 0.09f}, {1.07f, 0.93f, 0.08f},
                                        {0.93f, 1.07f, 0.07f}, {1.03f, 0.97f, 0.06f}, {1.f, 1.f, 0.05f}};
    // This effect checks no guard itself, but recording its start makes a click effect on the same
    // object within 0.5 s be ignored.
    _LastShakeObject = obj;
    _LastShakeTime = static_cast<float>(engine::Time::time());
    if (!obj) co_return;
    StopScaleTween(*obj);
    obj->transform().SetLocalScale({1, 1, 1});
    for (const Target& t : kSteps) {
        if (!obj) co_return;
        StartScaleTween(*obj, {t.x, t.y, 0}, t.seconds, realtime);
        co_await Wait(t.seconds, realtime);
    }
}

void MgrTool::PunchScale(GameObject& obj, float duration, float factor) {
    for (engine::TweenScale* tween : obj.GetComponents<engine::TweenScale>())
        engine::DestroyImmediate(*tween);
    StopScaleTween(obj);
    const Vec3 base = obj.transform().localScale();
    StartScaleTween(obj, Scaled(base, factor), duration, false);
    Ref<GameObject> target(&obj);
    // The return tween has the same name as the growing one and so replaces it. With the defaults,
    // growth is about half done after 0.1 s of its 0.2 s, so the object turns back near 1.1 times
    // its base.
    DelayCall(0.1f, [this, target, base, duration] {
        if (target) StartScaleTween(*target, base, duration, false);
    });
}

void MgrTool::HopToParent(engine::Transform& parent, GameObject& obj, GameObject& hopper, float height,
                          float duration, float delay, Action onDone, bool realtime) {
    StartRoutine("HopToParent", HopRoutine(&parent.gameObject(), &obj, &hopper, height, duration, delay,
                                           std::move(onDone), realtime));
}

// With a duration of 0.6 s the hopper rises for 0.3 s and falls for 0.3 s while obj travels for
// the whole 0.6 s. onDone runs even if the objects are gone by then.
engine::Routine MgrTool::HopRoutine(Ref<GameObject> parent, Ref<GameObject> obj, Ref<GameObject> hopper,
                                    float height, float duration, float delay, Action onDone, bool realtime) {
    co_await Wait(delay, realtime);
    if (parent && obj) {
        obj->transform().SetParent(&parent->transform(), true);
        StartPositionTween(*obj, {0, 0, 0}, duration, Ease::Linear, realtime);
    }
    const float half = duration / 2;
    if (hopper) {
        Vec3 p = hopper->transform().localPosition();
        StartPositionTween(*hopper, {p.x, p.y + height, p.z}, half, Ease::QuadOut, realtime);
    }
    co_await Wait(half, realtime);
    if (hopper) {
        Vec3 p = hopper->transform().localPosition();
        StartPositionTween(*hopper, {p.x, p.y - height, p.z}, half, Ease::CubicIn, realtime);
    }
    co_await Wait(half, realtime);
    if (onDone) onDone();
}

int MgrTool::RandomRangeExcept(int min, int max, int excluded) {
    const bool excludedInRange = excluded >= min && excluded < max;
    const int choices = max - min - (excludedInRange ? 1 : 0);
    if (choices <= 0) {
        engine::Log::Warning("RandomRangeExcept: no value in [" + std::to_string(min) + ", " +
                             std::to_string(max) + ") other than " + std::to_string(excluded));
        return min;
    }
    // Draw among the allowed values directly, so no retry loop is needed.
    int v = engine::Random::RangeExclusive(min, min + choices);
    // Closes the gap left by the excluded value. For 0 to 5 without 2 the draw gives 0 to 3: 0 and
    // 1 stay, 2 becomes 3 and 3 becomes 4.
    if (excludedInRange && v >= excluded) ++v;
    return v;
}

void MgrTool::DisableGestures(bool flag) {
    auto* gestures = GameObject::FindObjectOfType<engine::GestureRecognizer>();
    if (gestures && flag && gestures->enabled()) gestures->SetEnabled(false);
}

void MgrTool::EnableGestures(bool flag) {
    auto* gestures = GameObject::FindObjectOfType<engine::GestureRecognizer>();
    if (gestures && flag && !gestures->enabled()) gestures->SetEnabled(true);
}

// ---- tweens ----

void MgrTool::StopScaleTween(GameObject& obj) {
    StopRoutine(TweenName("ScaleTween", obj));
}

void MgrTool::StartScaleTween(GameObject& obj, Vec3 to, float seconds, bool realtime) {
    const std::string name = TweenName("ScaleTween", obj);
    StopRoutine(name);
    StartRoutine(name,
                 TweenRoutine(&obj, true, obj.transform().localScale(), to, seconds, Ease::Linear, realtime));
}

void MgrTool::StartPositionTween(GameObject& obj, Vec3 toLocal, float seconds, Ease ease, bool realtime) {
    const std::string name = TweenName("PositionTween", obj);
    StopRoutine(name);
    StartRoutine(
        name, TweenRoutine(&obj, false, obj.transform().localPosition(), toLocal, seconds, ease, realtime));
}

engine::Routine MgrTool::TweenRoutine(Ref<GameObject> obj, bool scale, Vec3 from, Vec3 to, float seconds,
                                      Ease ease, bool realtime) {
    const double start = Now(realtime);
    while (obj) {
        co_await engine::NextFrame{};
        if (!obj) co_return;
        // Zero or negative seconds count as finished, which avoids the division and puts the value
        // on its target on the next frame.
        float f = seconds > 0 ? static_cast<float>((Now(realtime) - start) / seconds) : 1.f;
        f = std::clamp(f, 0.f, 1.f);
        float e = f;
        // At half the time, f = 0.5, QuadOut has covered 0.75 of the way and CubicIn 0.125, so a
        // hop slows towards its top and gathers speed coming down.
        if (ease == Ease::QuadOut) e = 1 - (1 - f) * (1 - f);
        if (ease == Ease::CubicIn) e = f * f * f;
        const Vec3 v = Vec3::Lerp(from, to, e);
        if (scale)
            obj->transform().SetLocalScale(v);
        else
            obj->transform().SetLocalPosition(v);
        if (f >= 1.f) co_return;
    }
}

namespace {

// Cancels a request that is still running when the routine holding it ends early.
struct CancelOnExit {
    std::shared_ptr<engine::WebRequest> request;
    // Stopping a routine destroys its frame and this guard with it, so the cancel happens although
    // no further line of the routine runs.
    ~CancelOnExit() {
        if (request && !request->isDone()) request->Cancel();
    }
};

engine::Routine RunRequest(std::shared_ptr<engine::WebRequest> request, MgrTool::ResultCallback callback) {
    CancelOnExit guard{request};
    co_await request->Wait();
    if (request->cancelled()) co_return;
    if (!request->succeeded()) {
        engine::Log::Error(request->error() + ": " + request->url());
        if (callback) callback(request->error(), std::nullopt);
        co_return;
    }
    std::optional<std::string> text;
    // An empty body becomes no text at all, so a callback can test the optional and never receives
    // an empty string.
    if (!request->body().empty()) text = request->body();
    if (callback) callback(std::nullopt, std::move(text));
}

}  // namespace

void MgrTool::PostForm(std::string url, Fields form, TextCallback onSuccess, TextCallback onFailure) {
    auto route = [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                     std::optional<std::string> error, std::optional<std::string> text) {
        if (error) {
            if (onFailure) onFailure(*error);
        } else if (text) {
            if (onSuccess) onSuccess(*text);
        } else if (onFailure) {
            onFailure(kEmptyAnswer);
        }
    };
    StartRoutine("PostFormRoutine", PostFormRoutine(std::move(url), std::move(form), std::move(route)));
}

// Not a coroutine itself: the request is created during this call, and the routine returned is
// RunRequest's, which shares ownership of it.
engine::Routine MgrTool::PostFormRoutine(std::string url, Fields form, ResultCallback callback) {
    return RunRequest(engine::WebRequest::PostForm(std::move(url), form), std::move(callback));
}

engine::Routine MgrTool::GetWithQueryRoutine(std::string url, std::optional<Fields> query,
                                             ResultCallback callback) {
    return RunRequest(engine::WebRequest::Get(QueryAddress(std::move(url), query)), std::move(callback));
}

engine::Routine MgrTool::PostFormTextRoutine(std::string url, Fields form, TextCallback onText) {
    auto report = [onText = std::move(onText)](std::optional<std::string>, std::optional<std::string> text) {
        if (text && onText) onText(*text);
    };
    return RunRequest(engine::WebRequest::PostForm(std::move(url), form), std::move(report));
}

std::string MgrTool::QueryAddress(std::string url, const std::optional<Fields>& query) {
    if (!query) return url;
    // A query that is present but has no entries still adds the question mark: "page" becomes
    // "page?". With a=1 and b=2 it becomes "page?a=1&b=2&".
    url += '?';
    for (const auto& entry : *query)
        url += engine::WebRequest::EncodeFields({entry}) + "&";
    return url;
}

std::optional<std::string> MgrTool::ReadFileBytes(const std::string& path) {
    engine::Log::Info(" texture path:   " + path);
    auto bytes = engine::Files::ReadAll(path);
    if (!bytes) {
        engine::Log::Error("Cannot read " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    engine::Log::Info(std::to_string(bytes->size()));
    return bytes;
}
