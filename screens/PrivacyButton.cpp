/*
 * Shows the button for the current language and opens the matching privacy page on a tap. Start
 * chooses the picture once, while a tap asks for the language again to choose the template.
 */
#include "screens/PrivacyButton.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"
#include "screens/Detection.hpp"
#include "screens/Pages.hpp"

void PrivacyButton::Start() {
    Detection::InvokeIfWideScreen([this] { ShiftOkForWideScreen(); });
    const bool chinese = pages::UseChinese();
    if (_Chinese) _Chinese->SetActive(chinese);
    if (_English) _English->SetActive(!chinese);
    if (engine::GameObject* shown = chinese ? _Chinese.get() : _English.get())
        engine::UIEventListener::Get(*shown).onClick.Add(*this,
                                                         [this](engine::GameObject&) { OnPrivacyClick(); });
}

void PrivacyButton::ShiftOkForWideScreen() {
    if (_OK) _OK->transform().SetLocalPosition({-225, -49, 0});
}

void PrivacyButton::OnPrivacyClick() {
    if (!IsReady) return;
    // Shut before the page opens, so a quick double tap gives one page and not two.
    IsReady = false;
    if (_Center) App::Tool()->Bounce(*_Center);
    App::Audio()->PlayOneShot("button_press", 1, 1);
    // The button may be gone before the 0.5 s are over; the reference then reads as empty and the
    // call does nothing.
    App::Tool()->DelayCall(0.5f, [self = engine::Ref<PrivacyButton>(this)] {
        if (self) self->IsReady = true;
    });
    OpenPrivacyPage(pages::UseChinese() ? "privacy_chinese" : "privacy_english");
}

void PrivacyButton::OpenPrivacyPage(const std::string& templateName) {
    pages::OpenPage(templateName);
}
