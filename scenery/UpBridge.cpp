/*
 * Carries the vehicle between the two ends of a lift. Both end triggers report to OnEnd, which
 * claims the vehicle and starts the Ride routine; Ride takes control away, plays the two tweens
 * one after the other and hands control back. riding_ and passenger_ are set before the routine
 * starts and cleared as its last steps.
 */
#include "scenery/UpBridge.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/Core.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "field/CarController.hpp"
#include "field/Collider2DEvent.hpp"
#include "field/DriverAnimation.hpp"

namespace {
constexpr int kVehicleLayer = 9;
}

void UpBridge::Start() {
    for (auto* end : {Left.get(), Right.get()})
        if (end)
            Collider2DEvent::Get(*end).Event_TriggerEnter2D.Add(
                *this, [this](engine::GameObject& e, engine::Collider2D& other) { OnEnd(e, other); });
}

void UpBridge::OnEnd(engine::GameObject& end, engine::Collider2D& other) {
    // The vehicle has several colliders, so more entries can follow the first; riding_ turns them
    // away. An end that has been switched off is ignored too.
    if (other.gameObject().layer() != kVehicleLayer || riding_ || !end.activeInHierarchy()) return;
    // Any of the vehicle's colliders (a wheel, a wheel trigger, the plough) may arrive first: the lift
    // carries the vehicle itself.
    CarController* car = other.gameObject().GetComponentInParent<CarController>();
    if (!car) return;
    if (auto* driver = DriverAnimation::_instance.get()) driver->BeScared();
    passenger_ = car;
    riding_ = true;
    StartRoutine("Ride", Ride(&end == Right.get()));
}

engine::Routine UpBridge::Ride(bool outward) {
    engine::GameObject* from = (outward ? Right : Left).get();
    // The departure end stays off after the ride, until a ride the other way switches it on again.
    if (from) from->SetActive(false);
    if (CarController* car = passenger_.get()) {
        // Parented with its world position kept, the car moves along with the platform without
        // jumping to it.
        if (PT) car->transform().SetParent(&PT->transform(), true);
        car->carstate = CarState::LoseControl;
        if (car->CarBody) car->CarBody->SetVelocity({0, 0});
        car->SetWheelsFixed(true);
    }
    co_await engine::Seconds{0.5f};
    if (auto* audio = App::Audio()) audio->Play("bridge_change", false, 1, 1);
    if (HorTp) HorTp->Play(outward);
    // The waits add up: tweens of 2 s and 3 s make a ride of 5.5 s with the opening pause. A
    // missing tween adds no time.
    co_await engine::Seconds{HorTp ? HorTp->duration : 0.f};
    if (VerTp) VerTp->Play(outward);
    co_await engine::Seconds{VerTp ? VerTp->duration : 0.f};
    // Looked up afresh, as the car may have been destroyed during the waits.
    if (CarController* car = passenger_.get()) {
        car->carstate = CarState::Normal;
        car->transform().SetParent(nullptr, true);
        car->SetWheelsFixed(false);
    }
    if (engine::GameObject* to = (outward ? Left : Right).get()) to->SetActive(true);
    passenger_ = nullptr;
    riding_ = false;
}
