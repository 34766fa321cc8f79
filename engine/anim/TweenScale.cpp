/*
 * Drives an object's local scale from the eased factor, with Begin starting at the current scale.
 */
#include "engine/anim/TweenScale.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

Vec3 TweenScale::value() const {
    return transform().localScale();
}

void TweenScale::SetValue(Vec3 v) {
    transform().SetLocalScale(v);
}

void TweenScale::Apply(float eased) {
    SetValue(from + (to - from) * eased);
}

TweenScale& TweenScale::Begin(GameObject& obj, float duration, Vec3 scale) {
    auto& tw = Prepare<TweenScale>(obj, duration);
    // Must be read before FinishBegin, which writes the end scale when duration is 0.
    tw.from = tw.value();
    tw.to = scale;
    tw.FinishBegin();
    return tw;
}

}  // namespace engine
