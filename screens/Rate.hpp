#pragma once
#include "engine/Core.hpp"

// The rate button: opens the edition's rate page, behind the number gate when the App's _UseKidLock
// is set. It stays where it is after a tap.
class Rate : public engine::Component {
public:
    engine::Ref<engine::GameObject> OK;                  // the rate button, moved on wide screens
    engine::Ref<engine::GameObject> _Chinese, _English;  // the caption per language
    bool IsReady = true;                                 // false for 0.5 s after a tap that acted

    void ShiftOkForWideScreen();
    void OnOk();
    void OpenRateUrl();

protected:
    void Start() override;
};
