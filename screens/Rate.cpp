/*
 * Shows the caption for the current language and leads a tap on the button to the edition's rate
 * link, directly or through the number gate. IsReady limits how often a tap may act.
 */
#include "screens/Rate.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrPrefab.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"
#include "screens/Detection.hpp"
#include "screens/Pages.hpp"

void Rate::Start() {
    Detection::InvokeIfWideScreen([this] { ShiftOkForWideScreen(); });
    if (_Chinese) _Chinese->SetActive(false);
    if (_English) _English->SetActive(false);
    if (engine::GameObject* shown = pages::UseChinese() ? _Chinese.get() : _English.get())
        shown->SetActive(true);
    if (OK) engine::UIEventListener::Get(*OK).onClick.Add(*this, [this](engine::GameObject&) { OnOk(); });
}

void Rate::ShiftOkForWideScreen() {
    if (OK) OK->transform().SetLocalPosition({-325, -49, 0});
}

void Rate::OnOk() {
    // Sound and bounce come before the IsReady test, so a tap within the 0.5 s still responds but
    // opens nothing.
    App::Audio()->PlayOneShot("button_press", 1, 1);
    if (OK) App::Tool()->BounceStrong(*OK);
    if (!IsReady) return;
    IsReady = false;
    App::Tool()->DelayCall(0.5f, [self = engine::Ref<Rate>(this)] {
        if (self) self->IsReady = true;
    });
    if (pages::UseKidLock())
        App::Prefab()->ShowNumberLock([self = engine::Ref<Rate>(this)] {
            // If the button was destroyed while the gate was open, passing the gate opens no link.
            if (self) self->OpenRateUrl();
        });
    else
        OpenRateUrl();
}

void Rate::OpenRateUrl() {
    pages::OpenLink(pages::RateUrl(pages::Edition()));
}
