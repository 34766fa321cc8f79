/*
 * Turns frame time into a factor between 0 and 1, eases it and hands it to the subclass's Apply.
 * Advance moves the factor by dt over duration, forward_ gives the direction, and style decides
 * what happens past an end. While started_ is false, the next Advance loads the delay again. A
 * Begin calls MakeFresh first, then sets both ends, then calls FinishBegin, which needs them to
 * apply an instant tween.
 */
#include "engine/anim/UITweener.hpp"

#include <cmath>

#include "engine/anim/AnimModule.hpp"
#include "engine/core/Math.hpp"

namespace engine {

namespace {
// Four parabolas, each meeting the next at 1. For f = 0.5 the second applies: f becomes about
// -0.045 and the result is 0.0156 + 0.75 = 0.766.
float BounceOut(float f) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (f < 1 / d) return n * f * f;
    if (f < 2 / d) {
        f -= 1.5f / d;
        return n * f * f + 0.75f;
    }
    if (f < 2.5f / d) {
        f -= 2.25f / d;
        return n * f * f + 0.9375f;
    }
    f -= 2.625f / d;
    return n * f * f + 0.984375f;
}
}  // namespace

float UITweener::Ease(Method m, float f) {
    switch (m) {
        case Method::Linear:
            return f;
        case Method::EaseIn:
            return 1.f - std::sin(0.5f * kPi * (1.f - f));
        case Method::EaseOut:
            return std::sin(0.5f * kPi * f);
        case Method::EaseInOut:
            return f - std::sin(2.f * kPi * f) / (2.f * kPi);
        case Method::BounceIn:
            return 1.f - BounceOut(1.f - f);
        case Method::BounceOut:
            return BounceOut(f);
    }
    return f;
}

void UITweener::OnEnable() {
    AnimModule::Track(*this);
}

void UITweener::Play(bool forward) {
    forward_ = forward;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = forward_ ? 0.f : 1.f;
    Sample(factor_);
}

void UITweener::Sample(float factor) {
    float eased = Ease(method, Clamp01(factor));
    if (animationCurve) eased = animationCurve->Evaluate(eased);
    Apply(eased);
}

void UITweener::MakeFresh(float d) {
    started_ = false;
    factor_ = 0;
    forward_ = true;
    duration = d;
    style = Style::Once;
    method = Method::Linear;
    animationCurve.reset();
    delay = 0;
    ignoreTimeScale = false;
    onFinished.Clear();
    SetEnabled(true);
}

void UITweener::FinishBegin() {
    if (duration > 0) return;
    factor_ = 1;
    Sample(1);
    SetEnabled(false);
}

void UITweener::Advance(float dt) {
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // With 0.01 s left and a dt of 0.03, delayLeft_ is now -0.02, so 0.02 s moves the tween.
        dt = -delayLeft_;  // only the part of the frame after the delay counts
        delayLeft_ = 0;
    }

    const float dir = forward_ ? 1.f : -1.f;
    if (duration <= 0)
        factor_ = forward_ ? 1.f : 0.f;
    else
        factor_ += dir * dt / duration;

    if (style == Style::Loop) {
        // 1.25 wraps to 0.25 and -0.25 to 0.75; exactly 1 is kept, so the end value can show.
        if (factor_ > 1.f || factor_ < 0.f) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        // Each bounce off an end turns the direction; a long frame may bounce more than once.
        for (int guard = 0; (factor_ > 1.f || factor_ < 0.f) && guard < 10000; ++guard) {
            // 1.3 folds back to 0.7, and -0.2 to 0.2.
            factor_ = factor_ > 1.f ? 2.f - factor_ : -factor_;
            forward_ = !forward_;
        }
        factor_ = Clamp01(factor_);
    } else if ((forward_ && factor_ >= 1.f) || (!forward_ && factor_ <= 0.f)) {
        factor_ = Clamp01(factor_);
        Sample(factor_);
        // Disabled before the handlers run, so a handler that plays the tween again is not undone.
        SetEnabled(false);
        // A handler may destroy this tween: dispatch from a copy so nothing of ours is touched after.
        Event<> handlers = onFinished;
        handlers.Invoke();
        return;
    }
    Sample(factor_);
}

}  // namespace engine
