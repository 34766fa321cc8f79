#pragma once
#include "engine/core/Component.hpp"
#include "field/Ballistic.hpp"

// A scarecrow on the field: when it comes into view it startles the driver and, a second later, flies
// off to its target point and disappears.
class Scarecrow : public engine::Component {
public:
    engine::Ref<engine::GameObject> TargetTs;
    // Upward acceleration during the flight, world units per second squared.
    int GrivatyScal = 50;
    // Flight time, seconds.
    float timer = 1;

    engine::Routine FlyAwayRoutine();
    void OnBecameVisible() override;

    bool whooshPlayed() const { return whoosh_; }
    const Ballistic& flight() const { return flight_; }

protected:
    void Awake() override;

private:
    Ballistic flight_;
    bool whoosh_ = false;
    bool leaving_ = false;
};
