#pragma once
#include "engine/anim/UITweener.hpp"

namespace engine {

// Turns its object about the view axis between two local angles in degrees. The angles are taken
// literally, so 0 to 360 is one full turn (a looping spin).
class TweenRotation : public UITweener {
public:
    float from = 0;
    float to = 0;

    float value() const;
    void SetValue(float deg);

    // Turns `obj` from its current local angle to `deg` the short way round over `duration` seconds,
    // reusing the object's first rotation tween (see UITweener::Prepare).
    static TweenRotation& Begin(GameObject& obj, float duration, float deg);

protected:
    void Apply(float eased) override;
};

}  // namespace engine
