/*
 * Slows a fan after a click by raising its rotation tween's duration from 1 to about 6 over five
 * seconds of fixed steps.
 */
#include "scenery/AirFanRotate.hpp"

#include "engine/anim/TweenRotation.hpp"
#include "engine/core/Time.hpp"

void AirFanRotate::Awake() {
    AddHook("OnClick", [this] { OnClick(); });
    SpinTween = GetComponent<engine::TweenRotation>();
}

void AirFanRotate::OnClick() {
    StartRoutine("SpinDownRoutine", SpinDownRoutine());
}

engine::Routine AirFanRotate::SpinDownRoutine() {
    float t = 1;
    while (t < 6) {
        co_await engine::NextFixedStep{};
        t += engine::Time::fixedDeltaTime();
        // Fetched at each step, because the tween may disappear between steps.
        if (auto* spin = SpinTween.get()) spin->duration = t;
    }
}
