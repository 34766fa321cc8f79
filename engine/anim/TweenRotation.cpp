/*
 * Drives an object's local angle from the eased factor, with Begin taking the current angle as the
 * start.
 */
#include "engine/anim/TweenRotation.hpp"

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

float TweenRotation::value() const {
    return transform().localRotation();
}

void TweenRotation::SetValue(float deg) {
    transform().SetLocalRotation(deg);
}

void TweenRotation::Apply(float eased) {
    SetValue(from + (to - from) * eased);
}

TweenRotation& TweenRotation::Begin(GameObject& obj, float duration, float deg) {
    auto& tw = Prepare<TweenRotation>(obj, duration);
    tw.from = tw.value();
    // The target is start plus signed difference, so it may leave 0..360: from 350 to 10 gives
    // 370.
    tw.to = tw.from + DeltaAngle(tw.from, deg);
    tw.FinishBegin();
    return tw;
}

}  // namespace engine
