/*
 * Start shifts this object for a harvest field and subscribes to the collision events of LeftBox.
 * From then on the two handlers work through the vehicle's CanLeftMove and carstate.
 */
#include "field/LeftBorder.hpp"

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "engine/physics/Collision2D.hpp"
#include "field/CarController.hpp"
#include "field/Collider2DEvent.hpp"
#include "field/DriverAnimation.hpp"

namespace {
constexpr int kCarLayer = 9;
bool IsVehicle(const engine::Collision2D& c) {
    // The collision may carry no object, so that is tested before the layer.
    return c.gameObject && c.gameObject->layer() == kCarLayer;
}
}  // namespace

void LeftBorder::Start() {
    // On a harvest field an x of -10 becomes -8.5.
    if (App::Data()->landState == LandState::harvest)
        transform().SetPosition(transform().position() + engine::Vec3(1.5f, 0, 0));
    if (!LeftBox) return;
    auto& relay = Collider2DEvent::Get(*LeftBox);
    relay.Event_ColliderEnter2D.Add(*this, [](engine::GameObject&, engine::Collision2D& c) {
        if (!IsVehicle(c)) return;
        if (auto* car = CarController::_instance.get()) {
            car->CanLeftMove = false;
            car->carstate = CarState::DrafCar;
        }
        if (auto* d = DriverAnimation::_instance.get()) d->BeScared();
    });
    relay.Event_ColliderExit2D.Add(*this, [](engine::GameObject&, engine::Collision2D& c) {
        if (!IsVehicle(c)) return;
        // Only the steering is given back; carstate stays as it is.
        if (auto* car = CarController::_instance.get()) car->CanLeftMove = true;
    });
}
