/*
 * Shows the caption for the current language and opens the matching contact page on a tap. IsReady
 * drops on an accepted tap and returns through a delayed call, so quick repeated taps open one
 * page.
 */
#include "screens/ContactUs.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"
#include "screens/Detection.hpp"
#include "screens/Pages.hpp"

void ContactUs::Start() {
    Detection::InvokeIfWideScreen([this] { ShiftOkForWideScreen(); });
    const bool chinese = pages::UseChinese();
    if (_Chinese) _Chinese->SetActive(chinese);
    if (_English) _English->SetActive(!chinese);
    if (_Button)
        engine::UIEventListener::Get(*_Button).onClick.Add(*this,
                                                           [this](engine::GameObject&) { OnContactClick(); });
}

void ContactUs::ShiftOkForWideScreen() {
    if (_OK) _OK->transform().SetLocalPosition({-125, -49, 0});
}

void ContactUs::OnContactClick() {
    if (!IsReady) return;
    IsReady = false;
    // The Ref guards against the button being destroyed before the delay ends.
    App::Tool()->DelayCall(0.5f, [self = engine::Ref<ContactUs>(this)] {
        if (self) self->ReadyAfterClick();
    });
    if (_Center) App::Tool()->Bounce(*_Center);
    App::Audio()->PlayOneShot("button_press", 1, 1);
    // The language is asked again here, so a change made since Start still opens the right page.
    OpenContactPanel(pages::UseChinese() ? "contactus_cn" : "contactus_en");
}

void ContactUs::OpenContactPanel(const std::string& templateName) {
    pages::OpenPage(templateName);
}
