#include "field/DragObject.hpp"

#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/ui/UICamera.hpp"

void DragObject::Awake() {
    // The UI toolkit's press and drag on the object's collider.
    AddHook("OnPress", [this](const engine::HookArg& a) {
        OnPress(a.i != 0, engine::UICamera::currentTouchID, engine::UICamera::lastWorldPosition());
    });
    AddHook("OnDrag", [this] {
        auto* cam = engine::UICamera::currentCamera();
        if (!cam) return;
        engine::Ray ray = cam->ScreenPointToRay(engine::UICamera::currentTouchPosition());
        OnDrag(engine::UICamera::currentTouchID, ray.origin, ray.direction);
    });
}

void DragObject::OnEnable() {
    target_ = &gameObject();
}

void DragObject::OnDisable() {
    dragStarted_ = false;
    // A finger that let go while the object was off must not leave it held.
    pressed_ = false;
}

void DragObject::OnPress(bool pressed, int touchId, engine::Vec3 worldTouch) {
    if (pressed) {
        if (pressed_) return;
        dragStarted_ = false;
        pressed_ = true;
        touch_ = touchId;
        // The cameras look along +z without tilting, so the plane facing them is one of constant depth.
        planeZ_ = worldTouch.z;
    } else if (pressed_ && touchId == touch_) {
        pressed_ = false;
    }
}

bool DragObject::DragOffset(int touchId, engine::Vec3 rayOrigin, engine::Vec3 rayDirection,
                            engine::Vec3& offset, bool updateCurrent) {
    if (!pressed_ || touchId != touch_ || !isActiveAndEnabled() || !target_) return false;
    if (std::abs(rayDirection.z) < 1e-6f) return false;
    float t = (planeZ_ - rayOrigin.z) / rayDirection.z;
    if (t < 0) return false;
    engine::Vec3 point = rayOrigin + rayDirection * t;
    if (updateCurrent) _CurrentPos = point;
    if (!dragStarted_) {
        // The first drag event of a press only sets where the finger is.
        dragStarted_ = true;
        lastPoint_ = point;
    }
    offset = point - lastPoint_;
    lastPoint_ = point;
    if (!appliesDragScale_) {
        offset.z = 0;
    } else if (offset.x != 0 || offset.y != 0) {
        auto& tr = target_->transform();
        engine::Vec2 local = tr.InverseTransformDirection(offset.xy());
        local = {local.x * _DragScale.x, local.y * _DragScale.y};
        offset = engine::Vec3(tr.TransformDirection(local), 0);
    } else {
        offset = {};
    }
    return true;
}

void DragObject::OnDrag(int touchId, engine::Vec3 rayOrigin, engine::Vec3 rayDirection) {
    engine::Vec3 offset;
    if (DragOffset(touchId, rayOrigin, rayDirection, offset, recordsCurrentPos_)) MoveTarget(offset);
}

void DragObject::MoveTarget(engine::Vec3 offset) {
    auto& tr = target_->transform();
    tr.SetPosition(tr.position() + offset);
}
