/*
 * Moves an object between two points, reading and writing either world or local position as
 * worldSpace says.
 */
#include "engine/anim/TweenPosition.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

Vec3 TweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::SetValue(Vec3 v) {
    if (worldSpace)
        transform().SetPosition(v);
    else
        transform().SetLocalPosition(v);
}

void TweenPosition::Apply(float eased) {
    SetValue(from + (to - from) * eased);
}

TweenPosition& TweenPosition::Begin(GameObject& obj, float duration, Vec3 pos, bool worldSpace) {
    auto& tw = Prepare<TweenPosition>(obj, duration);
    // Must come before value(), which reads the start in the chosen space; a reused tween may
    // still hold the other setting.
    tw.worldSpace = worldSpace;
    tw.from = tw.value();
    tw.to = pos;
    tw.FinishBegin();
    return tw;
}

}  // namespace engine
