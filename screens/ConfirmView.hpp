#pragma once
#include <string>

#include "engine/Core.hpp"

// The leave dialog (template "Confirm/ConfirmView"): asks whether to leave the scene and pauses the
// game while it is open.
class ConfirmView : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Chinese, _English;  // the dialog's text in Chinese and in English
    engine::Ref<engine::GameObject> closeButton;         // "stay"
    engine::Ref<engine::GameObject> trueButton;          // "leave"
    std::string _BackLevelName = "title";                // scene loaded by the leave button

    void OnClose();
    void OnConfirm();

protected:
    void Start() override;
    void OnDestroy() override;
};
