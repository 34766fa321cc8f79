/*
 * Places a corner button for its side and screen shape, then turns taps into an event or a level
 * load. IsBusy gates the taps: it starts set, is cleared by a delayed call after Start, and is set
 * again for half a second by each accepted tap.
 */
#include "screens/AppUIButton.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLevel.hpp"
#include "app/MgrTool.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"
#include "screens/Detection.hpp"

void AppUIButton::Start() {
    ButtonCollider = GetComponent<engine::Collider2D>();
    if (_Side == ButtonSide::TopRight) {
        if (ButtonCollider) ButtonCollider->SetOffset({-57, -57});
        transform().SetLocalPosition({0, 0, 0});
        if (back) back->transform().SetLocalPosition({-57, -57, 0});
        // Has to follow the reset to zero above, because on a wide screen it replaces that
        // position with x = -50.
        Detection::InvokeIfWideScreen([this] { ShiftForWideScreen(); });
    } else {
        if (ButtonCollider) ButtonCollider->SetOffset({57, -57});
        Detection::AdjustForWideScreen(gameObject(), DetectionType::Home);
        if (back) back->transform().SetLocalPosition({57, -57, 0});
    }
    // The callback holds a Ref, so a button destroyed during the wait is skipped.
    App::Tool()->DelayCall(1, [self = engine::Ref<AppUIButton>(this)] {
        if (self) self->ReadyAfterStart();
    });
    engine::UIEventListener::Get(gameObject()).onClick.Add(*this, [this](engine::GameObject&) { OnClick(); });
}

void AppUIButton::ShiftForWideScreen() {
    transform().SetLocalPosition({-50, 0, 0});
}

void AppUIButton::OnClick() {
    if (IsBusy) return;
    IsBusy = true;
    App::Tool()->DelayCall(0.5f, [self = engine::Ref<AppUIButton>(this)] {
        if (self) self->ReadyAfterClick();
    });
    // Real time, so the bounce also plays while the game is paused.
    if (back) App::Tool()->Bounce(*back, 0, true);
    App::Audio()->Play("button_press", false, 1, 1);
    if (!_Event.Empty())
        _Event.Invoke();
    else
        App::Level()->LoadLevel(_NextLevel, 0.5f, LoadMode::LoadingCacheStreamFadeAsync);
}
