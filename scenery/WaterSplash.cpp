/*
 * Three trigger callbacks drive one particle system and read its stopped or playing state instead
 * of keeping a flag of their own. Entering starts it with a sound, while staying and leaving act
 * only at a waterfall.
 */
#include "scenery/WaterSplash.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/Core.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "field/DriverAnimation.hpp"

void WaterSplash::Start() {
    SplashPs = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    if (!SplashPs) return;
    if (IsWaterFall) SplashPs->loop = true;
    SplashPs->startLifetime = 2;
}

bool WaterSplash::LetThrough(const engine::Collider2D& other) {
    return other.gameObject().CompareTag("ToughCar") ||
           other.gameObject().name().find("Spwan") != std::string::npos;
}

void WaterSplash::OnTriggerEnter2D(engine::Collider2D& other) {
    // Particles that are still running block the whole reaction, so a second body entering during
    // a splash adds no sound.
    if (LetThrough(other) || !SplashPs || !SplashPs->isStopped()) return;
    // The upper bound is left out, so five clips give picks 0 to 4.
    const auto pick =
        static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(SplashClips.size())));
    if (auto* audio = App::Audio()) audio->Play(SplashClips[pick], false, 1, 1);
    if (IsWaterFall)
        if (auto* driver = DriverAnimation::_instance.get()) driver->BeScared();
    SplashPs->Play();
}

void WaterSplash::OnTriggerStay2D(engine::Collider2D& other) {
    if (LetThrough(other) || !IsWaterFall || !SplashPs || !SplashPs->isStopped()) return;
    // Restarts without a sound, for instance when one body's exit stopped the particles while
    // another still stands inside.
    SplashPs->Play();
}

void WaterSplash::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("ToughCar") || !IsWaterFall || !SplashPs || !SplashPs->isPlaying())
        return;
    SplashPs->Stop();
}
