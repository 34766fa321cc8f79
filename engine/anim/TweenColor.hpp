#pragma once
#include "engine/anim/UITweener.hpp"
#include "engine/anim/detail/TargetCache.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/ColorTarget.hpp"

namespace engine {

// Blends the colour (alpha included) of the first component of its object that implements
// ColorTarget, channel by channel. Without one the tween runs its course and changes nothing.
class TweenColor : public UITweener {
public:
    Color from = Color::White();
    Color to = Color::White();

    Color value();  // white when the object has no colour target
    void SetValue(Color c);

    // Blends `obj` from its current colour to `color` over `duration` seconds, reusing the object's
    // first colour tween (see UITweener::Prepare).
    static TweenColor& Begin(GameObject& obj, float duration, Color color);

protected:
    void Apply(float eased) override;

private:
    ColorTarget* Target();
    detail::TargetCache<ColorTarget> target_;
    bool warned_ = false;
};

}  // namespace engine
