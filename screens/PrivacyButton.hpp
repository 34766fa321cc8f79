#pragma once
#include "engine/Core.hpp"

// The corner button that opens the privacy page ("privacy_english" or "privacy_chinese").
class PrivacyButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> _OK;                 // moved inward on wide screens
    engine::Ref<engine::GameObject> _Center;             // the picture that bounces
    engine::Ref<engine::GameObject> _Chinese, _English;  // the button per language; the shown one takes taps
    bool IsReady = true;                                 // false for 0.5 s after a tap

    void ShiftOkForWideScreen();
    void OnPrivacyClick();
    // Opens a page template under the UI root, registered with the back key.
    void OpenPrivacyPage(const std::string& templateName);

protected:
    void Start() override;
};
