#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// Tells listeners about every finger that touches or leaves the screen (finger index, screen position
// in pixels, bottom-left origin), whatever lies under it. Switched off with SetEnabled(false). Its
// object survives scene loads (a root object is moved to the persistent scene when it wakes).
class GestureRecognizer : public Component {
public:
    Event<int, Vec2> onFingerDown;
    Event<int, Vec2> onFingerUp;

    // The first enabled recogniser, or null.
    static GestureRecognizer* instance();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace engine
