/*
 * Pulls a physics body after the pointer through a spring whose own end sits on a kinematic helper
 * object. Awake prepares the helper and leaves the spring disabled. Update either lets everything
 * go when the button or finger is up, or moves the helper to the pointer and, while no body is
 * held, looks for one beneath it. A press ends up in one of two modes: a spring drag, or a tack
 * moved directly by its transform.
 */
#include "scenery/rope/Drag.hpp"

#include "engine/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Input.hpp"

using engine::GameObject;
using engine::Input;
using engine::Vec2;
using engine::Vec3;

void Drag::Awake() {
    if (!dragger) {
        GameObject& d = GameObject::Create("dragger", &gameObject().scene());
        // The spring's own end is moved by hand, so its body is kinematic.
        d.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
        d.AddComponent<engine::SpringJoint2D>();
        dragger = &d;
    }
    Spring = dragger->GetComponent<engine::SpringJoint2D>();
    if (Spring) {
        Spring->autoConfigureConnectedAnchor = false;
        Spring->autoConfigureDistance = false;
        Spring->distance = 0;
        Spring->SetEnabled(false);
    }
}

void Drag::Update() {
    const bool pressed = forTouchScreen ? Input::touchCount() > 0 : Input::GetMouseButton(1);
    if (!pressed) {
        if (Spring) {
            Spring->connectedBody = nullptr;
            Spring->SetEnabled(false);
        }
        if (auto* body = DraggedBody.get(); body && !body->gameObject().CompareTag("candy")) {
            // A tack let go stays where it was dropped instead of gliding on.
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
            body->SetKinematic(true);
        }
        DraggedBody.Reset();
        IsDragging = IsMovingTack = false;
        PressedTransform.Reset();
        return;
    }
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    const Vec2 screen = forTouchScreen ? Input::GetTouch(0).position : Input::mousePosition();
    const Vec3 w = cam->ScreenToWorldPoint(Vec3(screen, 10));
    const Vec2 at{w.x, w.y};
    dragger->transform().SetPosition(Vec3(at, -1));
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(at, {0, 0}, std::numeric_limits<float>::infinity(), layerMask);
    // The first object hit is remembered until release, so a tack moved by hand keeps following
    // even when the pointer outruns it.
    if (!PressedTransform && hit) PressedTransform = &hit.collider->gameObject();
    if (IsDragging) return;
    GameObject* hitObj = hit ? &hit.collider->gameObject() : nullptr;
    engine::Rigidbody2D* body = hit ? hit.rigidbody : nullptr;
    if (!IsMovingTack && hitObj && (hitObj->CompareTag("tack") || hitObj->CompareTag("candy")) && body &&
        Spring) {
        // Both anchors are the hit point, each in its own object's local space, so the body is
        // pulled by the spot that was grabbed.
        Spring->anchor = dragger->transform().InverseTransformPoint(Vec3(hit.point)).xy();
        Spring->connectedAnchor = body->transform().InverseTransformPoint(Vec3(hit.point)).xy();
        Spring->connectedBody = body;
        Spring->SetEnabled(true);
        // A tack was made kinematic when last let go, and the spring can't move it in that state.
        body->SetKinematic(false);
        DraggedBody = body;
        IsDragging = true;
    } else if (PressedTransform && PressedTransform->CompareTag("tack")) {
        PressedTransform->transform().SetPosition(Vec3(at, -1));
        IsMovingTack = true;
    }
}
