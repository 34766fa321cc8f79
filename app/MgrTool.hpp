#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RandomTimer.hpp"
#include "engine/Core.hpp"
#include "engine/io/WebRequest.hpp"

// Small time-based services for every scene: delayed calls (game or real time, or the end of the
// frame), random-interval timers ticked once per frame, the bounce effects of tapped objects, and the
// gesture recogniser switch. Everything timed runs as a routine of this manager, so StopAllEffects
// (called by the scene loader before a scene is replaced) cancels everything pending at once.
class MgrTool : public engine::Component {
public:
    using Action = std::function<void()>;

    std::vector<std::shared_ptr<RandomTimer>> _TimerLists;
    std::vector<engine::Ref<engine::GameObject>> _ShakeLists;  // objects whose click effect runs now
    engine::Ref<engine::GameObject> _LastShakeObject;
    float _LastShakeTime = 0;  // seconds of scaled game time

    // Calls action after delay seconds (real time when realtime); never inside this call, even for 0.
    void DelayCall(float delay, Action action, bool realtime = false);
    // The same wait as an unstarted routine, for a caller to run on its own object.
    static engine::Routine DelayCallRoutine(float delay, Action action, bool realtime = false);
    // Calls action at the end of the current frame, after drawing.
    void CallAtEndOfFrame(Action action);

    // Registers a timer firing every uniform random [min, max] real seconds while owner exists.
    void AddRandomTimer(engine::GameObject& owner, Action action, float min, float max);
    void AddRandomTimer(engine::GameObject& owner, std::function<void(float)> action, float min, float max);
    // The per-frame tick (run by this manager's own frame callback).
    void UpdateRandomTimers();

    // Grows obj's scale by factor over duration and sends it back after 0.1 s.
    void PunchScale(engine::GameObject& obj, float duration = 0.2f, float factor = 1.2f);
    // The click effects. An object asked for again within 0.5 s of its last start, or while its
    // effect still runs, is ignored.
    void BounceStrong(engine::GameObject& obj, float delay = 0, bool realtime = false);
    void Bounce(engine::GameObject& obj, float delay = 0, bool realtime = false);
    void Pulse(engine::GameObject& obj, float delay = 0, bool realtime = false);
    void PulseSoft(engine::GameObject& obj, float delay = 0, bool realtime = false);
    // Squash and stretch from scale (1, 1, 1); not guarded.
    void SquashStretch(engine::GameObject& obj, bool realtime = false);
    // Moves obj into parent (to local zero over duration) while hopper hops height up and down.
    void HopToParent(engine::Transform& parent, engine::GameObject& obj, engine::GameObject& hopper,
                     float height, float duration, float delay, Action onDone = nullptr,
                     bool realtime = false);

    // A uniform whole number in [min, max) other than excluded. When the range holds no other value
    // it warns and returns min instead of drawing forever.
    static int RandomRangeExcept(int min, int max, int excluded);

    // Switches the scene's gesture recogniser off (on) when flag is set and it is on (off).
    void DisableGestures(bool flag = true);
    void EnableGestures(bool flag = true);

    // Network and file helpers. The routines are returned unstarted, for the caller to run on an object
    // of its choice (on this manager they end with StopAllEffects); a routine that is stopped, or whose
    // object goes, cancels its request and calls nothing back. Network failures never throw: they
    // arrive as the error text (and in the log).
    using Fields = engine::WebRequest::Fields;
    using TextCallback = std::function<void(const std::string&)>;
    // error (none on success), response text (none on error or an empty answer)
    using ResultCallback = std::function<void(std::optional<std::string>, std::optional<std::string>)>;
    // Said to onFailure when the answer carries neither an error nor any text.
    static constexpr const char* kEmptyAnswer = "服务器返回数据为空！";

    // POSTs the form on this manager; onSuccess gets the answer's text, onFailure an error text.
    void PostForm(std::string url, Fields form, TextCallback onSuccess, TextCallback onFailure);
    static engine::Routine PostFormRoutine(std::string url, Fields form, ResultCallback callback = nullptr);
    // A GET of QueryAddress(url, query), reported as PostFormRoutine reports.
    static engine::Routine GetWithQueryRoutine(std::string url, std::optional<Fields> query,
                                               ResultCallback callback = nullptr);
    // POSTs the form; an error is only logged, the answer's text goes to onText.
    static engine::Routine PostFormTextRoutine(std::string url, Fields form, TextCallback onText);
    // url + "?" + "k=v&" for each entry in the caller's order (the last "&" stays), keys and values
    // percent-encoded; the url unchanged without a query.
    static std::string QueryAddress(std::string url, const std::optional<Fields>& query);
    // The whole file, or nothing (and an error logged) when it cannot be read.
    static std::optional<std::string> ReadFileBytes(const std::string& path);

    // Drops the timers and the running effects and stops every routine of this manager.
    void StopAllEffects();

    struct ScaleStep {
        float factor;
        float seconds;
    };

protected:
    void Update() override;

private:
    void StartClickEffect(engine::GameObject& obj, float delay, bool realtime,
                          const std::vector<ScaleStep>& steps);
    engine::Routine ClickEffect(engine::Ref<engine::GameObject> obj, float delay, bool realtime,
                                std::vector<ScaleStep> steps);
    engine::Routine SquashStretchRoutine(engine::Ref<engine::GameObject> obj, bool realtime);
    engine::Routine HopRoutine(engine::Ref<engine::GameObject> parent, engine::Ref<engine::GameObject> obj,
                               engine::Ref<engine::GameObject> hopper, float height, float duration,
                               float delay, Action onDone, bool realtime);
    enum class Ease { Linear, QuadOut, CubicIn };
    // Tweens started here replace a running one of the same kind on the same object.
    void StartScaleTween(engine::GameObject& obj, engine::Vec3 to, float seconds, bool realtime);
    void StartPositionTween(engine::GameObject& obj, engine::Vec3 toLocal, float seconds, Ease ease,
                            bool realtime);
    void StopScaleTween(engine::GameObject& obj);
    static engine::Routine TweenRoutine(engine::Ref<engine::GameObject> obj, bool scale, engine::Vec3 from,
                                        engine::Vec3 to, float seconds, Ease ease, bool realtime);

    std::uint64_t clears_ = 0;  // StopAllEffects calls; a timer tick stops when the list was cleared
};
