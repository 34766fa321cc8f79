/*
 * Runs a modal dialog that stops game time in Start and sets it going again on every way out. Both
 * buttons restore the time scale and destroy the dialog; confirming also requests the level named
 * by _BackLevelName.
 */
#include "screens/ConfirmView.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLanguage.hpp"
#include "app/MgrLevel.hpp"
#include "engine/UI.hpp"

void ConfirmView::Start() {
    // Only LanguageType::Chinese picks the Chinese text; ChineseTraditional gets the English one.
    const bool chinese = App::Language()->GetLanguage() == LanguageType::Chinese;
    if (_Chinese) _Chinese->SetActive(chinese);
    if (_English) _English->SetActive(!chinese);
    engine::Time::SetTimeScale(0);
    if (closeButton)
        engine::UIEventListener::Get(*closeButton).onClick.Add(*this, [this](engine::GameObject&) {
            OnClose();
        });
    if (trueButton)
        engine::UIEventListener::Get(*trueButton).onClick.Add(*this, [this](engine::GameObject&) {
            OnConfirm();
        });
}

void ConfirmView::OnClose() {
    App::Audio()->PlayOneShot("button_press", 1, 1);
    engine::Time::SetTimeScale(1);
    engine::Destroy(gameObject());
}

void ConfirmView::OnConfirm() {
    App::Audio()->PlayOneShot("button_press", 1, 1);
    engine::Time::SetTimeScale(1);
    App::Level()->LoadLevel(_BackLevelName, 0, LoadMode::LoadingCacheStreamFadeAsync);
    engine::Destroy(gameObject());
}

// Repeats the reset for a dialog destroyed without either button, for instance along with its
// scene.
void ConfirmView::OnDestroy() {
    // However the dialog goes, it must not leave the game standing still.
    engine::Time::SetTimeScale(1);
}
