/*
 * Chains the steps from the click to the scene change. Start hooks the button's click event;
 * OnGoClicked starts PressRoutine, which plays the two tweens one after the other and hands over
 * to DriveAwayRoutine, which sets the vehicle moving and watches its position.
 */
#include "field/GOClick.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLevel.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenScale.hpp"
#include "field/AssemblyControl.hpp"
#include "field/CarController.hpp"

void GOClick::Start() {
    scale_ = GetComponent<engine::TweenScale>();
    pos_ = GetComponent<engine::TweenPosition>();
    AssemblyControl::Get(gameObject()).OnClickEnent.Add(*this, [this](engine::GameObject& b) {
        OnGoClicked(b);
    });
}

void GOClick::OnGoClicked(engine::GameObject&) {
    // Nothing here clears the flag, so further clicks start no second routine.
    if (clicked) return;
    StartRoutine("PressRoutine", PressRoutine());
    clicked = true;
    HideLinkSigns();
}

void GOClick::HideLinkSigns() {
    for (auto* g : engine::GameObject::FindGameObjectsWithTag("LinkSign"))
        g->SetActive(false);
}

engine::Routine GOClick::PressRoutine() {
    App::Audio()->Play("select-button", false, 1, 1);
    if (scale_) {
        scale_->ResetToBeginning();
        scale_->PlayForward();
    }
    // Without the tween the wait is 0 s and the sequence still goes on.
    co_await engine::Seconds{scale_ ? scale_->duration : 0.f};
    App::Audio()->Play("tractor_speed_up", false, 1, 1);
    if (pos_) pos_->PlayReverse();
    co_await engine::Seconds{pos_ ? pos_->duration : 0.f};
    StartRoutine("DriveAwayRoutine", DriveAwayRoutine());
}

engine::Routine GOClick::DriveAwayRoutine() {
    App::Audio()->Play("tractor_loop", true, 1, 1);
    if (auto* car = CarController::_instance.get()) car->carstate = CarState::AutoMove;
    for (;;) {
        co_await engine::Seconds{0.1f};
        // Fetched anew on each pass, since the vehicle may be gone after the wait.
        auto* car = CarController::_instance.get();
        if (car && car->transform().position().x >= 26)
            App::Level()->LoadLevel(App::Data()->SceneName, 0.5f, LoadMode::LoadingCacheStreamFadeInAsync);
    }
}
