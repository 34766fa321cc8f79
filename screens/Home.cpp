/*
 * Runs a two-state padlock button whose first accepted tap unlocks it and starts a level load.
 * Presses only scale the icon that ShownIcon picks from Locked; clicks change the state through
 * SetLocked, which crossfades the two icons. Both handlers obey IsBusy, which is set until a
 * delayed call after Start and again for a while after each click.
 */
#include "screens/Home.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLevel.hpp"
#include "app/MgrTool.hpp"
#include "engine/Anim.hpp"
#include "engine/UI.hpp"
#include "screens/Detection.hpp"

void Home::Start() {
    // Starts at zero scale so that SetLocked can grow the open padlock into view.
    if (_UnlockSprite) _UnlockSprite->transform().SetLocalScale({0, 0, 0});
    Detection::AdjustForWideScreen(gameObject(), DetectionType::Home);
    App::Tool()->DelayCall(1, [self = engine::Ref<Home>(this)] {
        if (self) self->EnableInput();
    });
    auto& events = engine::UIEventListener::Get(gameObject());
    events.onPress.Add(*this, [this](engine::GameObject&, bool down) { OnPress(down); });
    events.onClick.Add(*this, [this](engine::GameObject&) { OnClick(); });
}

engine::GameObject* Home::ShownIcon() const {
    return Locked ? _LockSprite.get() : _UnlockSprite.get();
}

void Home::OnPress(bool pressed) {
    if (IsBusy) return;
    if (engine::GameObject* icon = ShownIcon()) {
        const float s = pressed ? 1.2f : 1.f;
        engine::TweenScale::Begin(*icon, 0.2f, {s, s, s});
    }
}

void Home::OnClick() {
    if (IsBusy) return;
    IsBusy = true;
    App::Tool()->DelayCall(0.5f, [self = engine::Ref<Home>(this)] {
        if (self) self->EnableInputAfterClick();
    });
    // An open padlock means the load was already requested, so further taps stop here.
    if (!Locked) return;
    SetLocked(false);
    App::Audio()->Play("button_press", false, 1, 1);
    App::Level()->LoadLevel(_NextLevel, 0.5f, LoadMode::LoadingCacheStreamFadeAsync);
}

void Home::SetLocked(bool value) {
    Locked = value;
    // The open padlock may be inactive until now, so it is switched on before its tweens begin.
    if (!value && _UnlockSprite) _UnlockSprite->SetActive(true);
    engine::GameObject* shown = value ? _LockSprite.get() : _UnlockSprite.get();
    engine::GameObject* other = value ? _UnlockSprite.get() : _LockSprite.get();
    if (shown) {
        engine::TweenScale::Begin(*shown, 0.3f, {1, 1, 1});
        engine::TweenAlpha::Begin(*shown, 0.3f, 1);
    }
    if (other) {
        engine::TweenScale::Begin(*other, 0.3f, {0, 0, 0});
        engine::TweenAlpha::Begin(*other, 0.3f, 0);
    }
    if (shown) App::Tool()->BounceStrong(*shown, 0.3f);
}
