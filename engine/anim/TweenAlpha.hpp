#pragma once
#include "engine/anim/UITweener.hpp"
#include "engine/anim/detail/TargetCache.hpp"
#include "engine/render/ColorTarget.hpp"

namespace engine {

// Fades the first component of its object that implements ColorTarget. Without one the tween runs
// its course and changes nothing (a warning the first time when there never was one).
class TweenAlpha : public UITweener {
public:
    float from = 1;
    float to = 1;

    float value();  // 1 when the object has no colour target
    void SetValue(float a);

    // Fades `obj` from its current alpha to `alpha` over `duration` seconds, reusing the object's
    // first alpha tween (see UITweener::Prepare).
    static TweenAlpha& Begin(GameObject& obj, float duration, float alpha);

protected:
    void Apply(float eased) override;

private:
    ColorTarget* Target();
    detail::TargetCache<ColorTarget> target_;
    bool warned_ = false;
};

}  // namespace engine
