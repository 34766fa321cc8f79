#include "engine/ui/GestureRecognizer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Input.hpp"

namespace engine {

GestureRecognizer* GestureRecognizer::instance() {
    return GameObject::FindObjectOfType<GestureRecognizer>();
}

void GestureRecognizer::Awake() {
    if (!transform().parent()) DontDestroyOnLoad(gameObject());
}

void GestureRecognizer::Update() {
    // A listener may switch the recogniser off or destroy it at once: then the broadcast ends.
    const Ref<GestureRecognizer> self(this);
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) onFingerDown(t.fingerId, t.position);
        if (!self) return;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            onFingerUp(t.fingerId, t.position);
        if (!self || !isActiveAndEnabled()) return;
    }
}

}  // namespace engine
