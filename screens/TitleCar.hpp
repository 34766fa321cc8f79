#pragma once
#include <array>
#include <vector>

#include "engine/Core.hpp"

namespace engine {
class Rigidbody2D;
}

// The title scene's tractor: drives right on its own by turning both wheels with torque at each
// physics step.
class TitleCar : public engine::Component {
public:
    float MaxForce = 50;      // drive force
    float CurrentForce = 10;  // force used in the current physics step
    float MaxSpeed = 6;       // world units per second; no drive above it (the plough changes it)
    std::vector<engine::Ref<engine::Rigidbody2D>> Wheels;  // exactly two, each with a circle collider
    engine::Ref<engine::Rigidbody2D> CarBody;              // the body whose x velocity is tested
    std::array<float, 2> WheelRadius{};                    // world units, read from the wheels at start

    void Drive();

protected:
    void Start() override;
    void FixedUpdate() override { Drive(); }
};
