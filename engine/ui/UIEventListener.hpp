#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// Touch handlers of one object, added and removed in code. The object needs a collider for touches to
// find it. Besides these events, any component of the object with a hook "OnClick", "OnPress"
// (HookArg::i is 1 on press, 0 on release) or "OnDrag" hears the same touches.
class UIEventListener : public Component {
public:
    static UIEventListener& Get(GameObject& obj) { return obj.GetOrAddComponent<UIEventListener>(); }

    Event<GameObject&> onClick;
    Event<GameObject&, bool> onPress;
    Event<GameObject&, Vec2> onDrag;  // delta in screen pixels since the last drag event
    Event<GameObject&> onDragStart;
    Event<GameObject&> onDragEnd;
};

}  // namespace engine
