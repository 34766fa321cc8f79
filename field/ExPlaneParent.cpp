/*
 * Turns finger messages into changes of planeState and runs the flight handler that belongs to it.
 * Start subscribes to the gesture recogniser, OnFingerDown and OnFingerUp move the state on, and
 * FixedUpdate dispatches on the state it finds. A subclass that overrides Start has to call this
 * one, or no finger messages reach it.
 */
#include "field/ExPlaneParent.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "engine/ui/Input.hpp"

void ExPlaneParent::Awake() {
    _instance = this;
}

void ExPlaneParent::OnDestroy() {
    // A plane that has taken over the instance in the meantime keeps it.
    if (_instance == this) _instance.Reset();
}

void ExPlaneParent::Start() {
    auto* gestures = engine::GestureRecognizer::instance();
    // Without finger messages the plane could never start: bring a recogniser when the game has none.
    if (!gestures)
        gestures = &engine::GameObject::Create("FingerGesture").AddComponent<engine::GestureRecognizer>();
    gestures->onFingerDown.Add(*this, [this](int, engine::Vec2 p) { OnFingerDown(p); });
    gestures->onFingerUp.Add(*this, [this](int, engine::Vec2 p) { OnFingerUp(p); });
}

void ExPlaneParent::FixedUpdate() {
    UpdatePlaneState();
}

// Keeps its own copy, so the speed can be read and settled without an animator.
void ExPlaneParent::SetPropellerSpeed(float v) {
    propeller_ = v;
    if (Am) Am->speed = v;
}

// Falls gradually but rises at once: from 1.5 toward 1 with dt 0.02 it gives 1.48, and the last
// step lands exactly on v.
void ExPlaneParent::SettlePropeller(float v, float dt) {
    if (propeller_ > v) {
        float next = propeller_ - dt;
        SetPropellerSpeed(next <= v ? v : next);
    } else {
        SetPropellerSpeed(v);
    }
}

int ExPlaneParent::FingersDown(engine::Vec2* first) {
    int n = 0;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
        // With no finger down `first` is left untouched, so callers go by the returned count.
        if (n++ == 0 && first) *first = t.position;
    }
    return n;
}

void ExPlaneParent::OnFingerDown(engine::Vec2) {
    if (PSt) PSt->startColor = PtColor;
    if (planeState != PlaneState::PlaneIdel) return;
    // A kinematic body does not respond to forces, so it is released before the take-off handler
    // runs.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetKinematic(false);
    planeState = PlaneState::Uping;
}

void ExPlaneParent::OnFingerUp(engine::Vec2) {
    Angle = 0;
    if (PSt) PSt->startColor = engine::Color::White();
    // Other states ignore the lifted finger; a landing, for one, simply goes on.
    if (planeState == PlaneState::LowFly || planeState == PlaneState::HighFly)
        planeState = PlaneState::MiddleFly;
}

void ExPlaneParent::UpdatePlaneState() {
    // The state is read once per call, so a change made inside a handler takes effect at the next
    // step.
    switch (planeState) {
        case PlaneState::PlaneIdel:
        case PlaneState::WatchPaste:
        case PlaneState::Stop:
            break;
        case PlaneState::Uping:
            UpdateTakeOff();
            break;
        case PlaneState::LowFly:
            UpdateLowFly();
            break;
        case PlaneState::MiddleFly:
            UpdateMiddleFly();
            break;
        case PlaneState::HighFly:
            UpdateHighFly();
            break;
        case PlaneState::Landing:
            UpdateLanding();
            break;
        case PlaneState::controller:
            UpdateFingerFlight();
            break;
    }
}
