#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class TweenPosition;
}
class CarController;

// A lift bridge. When the tool vehicle (layer 9) reaches one end, the vehicle is frightened, taken
// onto the lift platform `PT` with its wheels locked, carried by two position tweens and let go at the
// other end, whose trigger then answers alone. From `Right` the tweens play forward (along, then up or
// down), from `Left` backward. A ride under way ignores further entries.
class UpBridge : public engine::Component {
public:
    engine::Ref<engine::TweenPosition> HorTp;  // along
    engine::Ref<engine::TweenPosition> VerTp;  // up or down
    engine::Ref<engine::GameObject> Left, Right;
    engine::Ref<engine::GameObject> PT;

    bool Riding() const { return riding_; }
    // The vehicle on the lift now (empty between rides).
    CarController* Passenger() const { return passenger_.get(); }

protected:
    void Start() override;

private:
    void OnEnd(engine::GameObject& end, engine::Collider2D& other);
    engine::Routine Ride(bool outward);

    bool riding_ = false;
    engine::Ref<CarController> passenger_;
};
