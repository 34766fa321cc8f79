#pragma once
#include "engine/Core.hpp"

namespace engine {
class ParticleSystem;
}

// The title tractor's exhaust: the smoke thickens and shortens as the tractor gets going, and rises.
class TitleSmoke : public engine::Component {
public:
    float Grivatyscal = -0.2f;  // gravity modifier of the smoke (negative: it rises)
    float RateMove = 50;        // upper bound of the emission rate, particles per second
    float MoveLife = 0.4f;      // lower bound of the start lifetime, seconds
    engine::Ref<engine::ParticleSystem> Smoke;

protected:
    void Start() override;

private:
    engine::Routine SmokeRoutine();
};
