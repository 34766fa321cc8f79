#pragma once
#include "engine/anim/UITweener.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// Moves its object between two positions: local ones, or world ones when worldSpace is set.
class TweenPosition : public UITweener {
public:
    Vec3 from{};
    Vec3 to{};
    bool worldSpace = false;

    Vec3 value() const;
    void SetValue(Vec3 v);

    // Moves `obj` from where it is now to `pos` (local, or world when worldSpace) over `duration`
    // seconds, reusing the object's first position tween (see UITweener::Prepare).
    static TweenPosition& Begin(GameObject& obj, float duration, Vec3 pos, bool worldSpace = false);

protected:
    void Apply(float eased) override;
};

}  // namespace engine
