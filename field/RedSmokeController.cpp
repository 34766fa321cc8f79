/*
 * Eases the emission rate and start lifetime of a particle system between two settings, picking
 * the direction afresh on each pass from the car's state; a missing car counts as not driving.
 */
#include "field/RedSmokeController.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "field/CarController.hpp"

void RedSmokeController::Start() {
    ps_ = GetComponent<engine::ParticleSystem>();
    StartRoutine("Smoke", Smoke());
}

engine::Routine RedSmokeController::Smoke() {
    const float dt = engine::Time::fixedDeltaTime();
    for (;;) {
        if (auto* ps = ps_.get()) {
            const bool driving =
                Car && (Car->carstate == CarState::LeftMove || Car->carstate == CarState::RightMove);
            if (driving) {
                // The clamp keeps the ramp from overshooting: with a dt of 0.02, 49.9 would become
                // 50.5 and is held at RateMove, 50.
                ps->rateOverTime = std::min(ps->rateOverTime + 30 * dt, RateMove);
                ps->startLifetime = std::max(ps->startLifetime - 0.5f * dt, MoveLife);
                ps->gravityModifier = Grivatyscal;
            } else {
                ps->rateOverTime = std::max(ps->rateOverTime - 30 * dt, RateNormal);
                ps->startLifetime = std::min(ps->startLifetime + 0.5f * dt, NOrmalLife);
                ps->gravityModifier = SatrtGrivatyScal;
            }
        }
        co_await engine::Seconds{0.05f};
    }
}
