#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class BoxCollider2D;
}

// Taps reach scene objects where a touch's ray meets the plane z = 0, so a creature standing deeper
// in the scene (its pond or pasture lies behind the tractor's strip) would not be hit where it shows.
// This component, on a child of the creature with a trigger box, keeps the box on the tap plane under
// the creature's picture every frame (before touches are dispatched), at the size the picture shows
// there, and hands the tap on to the creature. The child takes the creature's tag, so "Animal" and
// "AirFan" taps still never steer the tractor, and stands on its own layer (13, "Tap"), which the
// vehicle's layer ignores: the box is no ground for the wheels' triggers.
class TapPlaneCollider : public engine::Component {
public:
    // The tap area at the creature's own depth: its size and its centre in the creature's local space.
    engine::Vec2 size{1, 1};
    engine::Vec2 centre{};

    void OnClick();
    // Moves the box under where the creature shows through the main camera.
    void Follow();

protected:
    void Awake() override;
    void Update() override { Follow(); }

private:
    engine::Ref<engine::BoxCollider2D> box_;
    float shownScale_ = -1;
};
