#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Rigidbody2D;
}

// The physics parts of a tool vehicle, set on its template.
class CarControllerParent : public engine::Component {
public:
    // Its local position becomes the body's centre of mass at start.
    engine::Ref<engine::GameObject> Masscenter;
    // The vehicle's body; all speed tests read its x velocity.
    engine::Ref<engine::Rigidbody2D> CarBody;
    // The driven wheels.
    std::vector<engine::Ref<engine::Rigidbody2D>> Wheels;
};
