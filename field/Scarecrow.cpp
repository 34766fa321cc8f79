/*
 * Runs a one-way exit: Awake works out the flight from the starting position, the first sighting
 * starts the routine, and the routine moves the object by hand at each fixed step until its time
 * is up and it is destroyed.
 */
#include "field/Scarecrow.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/core/Time.hpp"
#include "field/DriverAnimation.hpp"

void Scarecrow::Awake() {
    engine::Vec2 target = TargetTs ? TargetTs->transform().position().xy() : transform().position().xy();
    flight_ = Ballistic::Toward(transform().position().xy(), target, timer, static_cast<float>(GrivatyScal));
}

void Scarecrow::OnBecameVisible() {
    // One fly-away per scarecrow: coming into view again while it leaves changes nothing.
    if (leaving_) return;
    leaving_ = true;
    StartRoutine("FlyAwayRoutine", FlyAwayRoutine());
    if (auto* d = DriverAnimation::_instance.get()) d->BeScared();
}

engine::Routine Scarecrow::FlyAwayRoutine() {
    co_await engine::Seconds{1};
    App::Audio()->Play("blink-appear-ding", false, 1, 1);
    // The flight starts from rest in time, so the speed gained below counts from the end of the
    // one-second wait.
    flight_.gravity = {0, 0};
    flight_.elapsed = 0;
    auto& tr = transform();
    const float dt = engine::Time::fixedDeltaTime();
    for (;;) {
        flight_.elapsed += dt;
        // Here gravity holds the speed gained so far, not an acceleration; it is multiplied by dt
        // once more below.
        flight_.gravity = {0, flight_.acceleration * flight_.elapsed};
        tr.SetPosition(tr.position() + engine::Vec3(flight_.launch * dt, 0));
        if (flight_.elapsed >= timer * 0.5f && !whoosh_) {
            App::Audio()->Play("whoosh_fly_away", false, 1, 1);
            whoosh_ = true;
        }
        tr.SetPosition(tr.position() + engine::Vec3(flight_.gravity * dt, 0));
        if (flight_.elapsed >= timer) {
            engine::Destroy(gameObject());
            co_return;
        }
        co_await engine::NextFixedStep{};
    }
}
