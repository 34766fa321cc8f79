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
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) onFingerDown(t.fingerId, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            onFingerUp(t.fingerId, t.position);
        if (!isActiveAndEnabled()) return;
    }
}

}  // namespace engine
