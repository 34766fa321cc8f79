#pragma once
#include <string>

#include "engine/Core.hpp"

// The corner button that opens the contact page ("contactus_en" or "contactus_cn").
class ContactUs : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Chinese, _English;  // the caption per language
    engine::Ref<engine::GameObject> _Button;             // takes the taps
    engine::Ref<engine::GameObject> _OK;                 // moved inward on wide screens
    engine::Ref<engine::GameObject> _Center;             // the picture that bounces
    bool IsReady = true;                                 // false for 0.5 s after a tap

    void ShiftOkForWideScreen();
    void OnContactClick();
    void ReadyAfterClick() { IsReady = true; }
    // Opens a page template under the UI root, registered with the back key.
    void OpenContactPanel(const std::string& templateName);

protected:
    void Start() override;
};
