/*
 * Turns the eased factor given to Apply into an alpha for the object's colour target. Reads and
 * writes both go through Target, which asks the cache each time.
 */
#include "engine/anim/TweenAlpha.hpp"

#include "engine/core/Log.hpp"

namespace engine {

ColorTarget* TweenAlpha::Target() {
    ColorTarget* t = target_.Get(gameObject());
    if (!t && !target_.everFound() && !warned_) {
        warned_ = true;
        Log::Warning("Alpha tween on \"" + gameObject().name() + "\" finds nothing with a colour");
    }
    return t;
}

float TweenAlpha::value() {
    ColorTarget* t = Target();
    return t ? t->alpha() : 1.f;
}

void TweenAlpha::SetValue(float a) {
    if (ColorTarget* t = Target()) t->SetAlpha(a);
}

void TweenAlpha::Apply(float eased) {
    // From 1 to 0.2, a factor of 0.5 gives 0.6; factors outside 0 to 1 overshoot the ends.
    SetValue(from + (to - from) * eased);
}

TweenAlpha& TweenAlpha::Begin(GameObject& obj, float duration, float alpha) {
    auto& tw = Prepare<TweenAlpha>(obj, duration);
    // Read before the new goal is set, so a fade restarted halfway goes on from the alpha showing.
    tw.from = tw.value();
    tw.to = alpha;
    tw.FinishBegin();
    return tw;
}

}  // namespace engine
