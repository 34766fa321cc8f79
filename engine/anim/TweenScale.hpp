#pragma once
#include "engine/anim/UITweener.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// Scales its object between two local scales.
class TweenScale : public UITweener {
public:
    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};

    Vec3 value() const;
    void SetValue(Vec3 v);

    // Scales `obj` from its current local scale to `scale` over `duration` seconds, reusing the
    // object's first scale tween (see UITweener::Prepare).
    static TweenScale& Begin(GameObject& obj, float duration, Vec3 scale);

protected:
    void Apply(float eased) override;
};

}  // namespace engine
