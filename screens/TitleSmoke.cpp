#include "screens/TitleSmoke.hpp"

#include "engine/Render.hpp"
#include "engine/render/ParticleSystem.hpp"

void TitleSmoke::Start() {
    Smoke = GetComponent<engine::ParticleSystem>();
    StartRoutine("SmokeRoutine", SmokeRoutine());
}

engine::Routine TitleSmoke::SmokeRoutine() {
    const float step = engine::Time::fixedDeltaTime();
    while (true) {
        co_await engine::Seconds(0.05f);
        engine::ParticleSystem* ps = Smoke.get();
        if (!ps) continue;
        ps->rateOverTime += 30 * step;
        if (ps->rateOverTime > RateMove) ps->rateOverTime = RateMove;
        ps->startLifetime -= 0.5f * step;
        if (ps->startLifetime <= MoveLife) ps->startLifetime = MoveLife;
        ps->gravityModifier = Grivatyscal;
    }
}
