#pragma once
#include <optional>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

class AnimModule;

// Base of the tween components: drives a factor from 0 to 1 (or back) over `duration` seconds and
// applies from + (to - from) * eased factor to one property of its own object. The anim module
// advances every active and enabled tween once per frame, after the frame callbacks and routines.
//
// Playing: a tween plays while it is enabled; adding an enabled tween starts it. PlayForward and
// PlayReverse only set the direction and enable it: calling one again changes nothing, and both go on
// from the current factor. A Once tween that reaches its end samples the end value, disables itself
// and then fires onFinished; playing it again in the same direction finishes again at the next frame.
// ResetToBeginning puts the factor at the start of the current direction (0 forward, 1 in reverse)
// and arms the delay again.
class UITweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

    Method method = Method::Linear;
    Style style = Style::Once;
    // When set, shapes the factor after `method` (read at factors 0..1; values may overshoot).
    std::optional<AnimationCurve> animationCurve;
    // True: advances by real seconds (goes on at time scale 0); false: by scaled seconds.
    bool ignoreTimeScale = false;
    // Seconds waited before the first advance after the tween starts or is reset.
    float delay = 0;
    // Seconds of one pass. May change while playing: the factor is kept, only the pace changes.
    float duration = 1;
    // Free grouping number for code that plays several tweens together; Begin reuses group 0 only.
    int tweenGroup = 0;
    // Fired when a Once tween reaches its end (after the end value is applied).
    Event<> onFinished;

    float tweenFactor() const { return factor_; }
    bool isForward() const { return forward_; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void ResetToBeginning();
    // Applies the value at `factor` (clamped to 0..1, eased) without moving the tween's own factor.
    void Sample(float factor);

    static float Ease(Method m, float factor);

protected:
    UITweener() = default;
    // Hands the tween to the anim module; a subclass that overrides it calls UITweener::OnEnable().
    void OnEnable() override;
    // Writes the property for an eased factor (0 is `from`, 1 is `to`).
    virtual void Apply(float eased) = 0;

    // Makes `obj`'s first tween of type T in group 0 (or a new one) a fresh one-shot of `duration`:
    // factor 0, forward, Once, Linear, no curve, no delay, scaled time, onFinished cleared, enabled.
    template <class T>
    static T& Prepare(GameObject& obj, float duration) {
        T* tw = nullptr;
        for (T* t : obj.GetComponents<T>())
            if (t->tweenGroup == 0) {
                tw = t;
                break;
            }
        if (!tw) tw = &obj.AddComponent<T>();
        tw->MakeFresh(duration);
        return *tw;
    }
    // Ends a Begin: a duration of 0 or less applies the end value at once and stops.
    void FinishBegin();

private:
    friend class AnimModule;
    void MakeFresh(float duration);
    // Moves the tween by dt seconds (scaled or real, as the module chose from ignoreTimeScale).
    void Advance(float dt);

    float factor_ = 0;
    bool forward_ = true;
    bool started_ = false;
    float delayLeft_ = 0;
    bool tracked_ = false;
};

}  // namespace engine
