#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class ParticleSystem;
}
class CarController;

// The exhaust smoke: thicker, shorter-lived puffs while the vehicle drives, thin slow ones otherwise.
class RedSmokeController : public engine::Component {
public:
    // Gravity modifier while driving and while not.
    float Grivatyscal = -0.2f;
    float SatrtGrivatyScal = -0.2f;
    engine::Ref<CarController> Car;
    // Emission rate ceiling while driving, floor while not (particles per second).
    float RateMove = 50;
    float RateNormal = 20;
    // Start lifetime ceiling while not driving, floor while driving (seconds).
    float NOrmalLife = 0.5f;
    float MoveLife = 0.4f;

protected:
    void Start() override;

private:
    engine::Routine Smoke();
    engine::Ref<engine::ParticleSystem> ps_;
};
