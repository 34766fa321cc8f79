/*
 * Update moves the fish along MoveDir at Speed, while the hooks registered in Awake turn it,
 * change its speed or start the squash.
 */
#include "scenery/FogSwming.hpp"

#include "engine/anim/TweenScale.hpp"

void FogSwming::Awake() {
    AddHook("IsBorder", [this] { IsBorder(); });
    AddHook("SwimSpeedChange", [this] { SwimSpeedChange(); });
    AddHook("SwimSpeedBeBack", [this] { SwimSpeedBeBack(); });
    AddHook("OnClick", [this] { OnClick(); });
    ScaleTween = GetComponent<engine::TweenScale>();
    if (auto* t = ScaleTween.get()) t->duration = 0.2f;
}

void FogSwming::Swim() {
    // The step length, not the frame time: the distance per frame is fixed.
    transform().Translate(MoveDir * (Speed * StepTime()), engine::Space::Self);
}

void FogSwming::IsBorder() {
    const float x = transform().localPosition().x;
    // The direction is set, not flipped, so a second call while the fish is still outside cannot
    // send it further out.
    if (x < LeftBorder) {
        SetScale({-1, 1, 1});
        MoveDir = {1, 0, 0};
    } else if (x > RightBorder) {
        SetScale({1, 1, 1});
        MoveDir = {-1, 0, 0};
    }
}

void FogSwming::OnClick() {
    // The flag stays up for one second, and taps within that time are ignored.
    if (!IsSquashing) StartRoutine("SquashRoutine", SquashRoutine());
}

engine::Routine FogSwming::SquashRoutine() {
    IsSquashing = true;
    Squash(SquashRight, SquashLeft);
    co_await engine::Seconds(1);
    IsSquashing = false;
}
