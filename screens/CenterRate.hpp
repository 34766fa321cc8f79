#pragma once
#include <array>
#include <vector>

#include "engine/Core.hpp"

// The rate prompt in the middle of the screen, shown every few visits in the Amazon and HuaWei
// editions. Each visit counts in the setting "CenterRateInterval"; past _Num the prompt shows, and an
// answer (rate now or later) sets the counter to -7.
class CenterRate : public engine::Component {
public:
    engine::Ref<engine::GameObject> _All;                       // the whole prompt; inactive unless due
    engine::Ref<engine::GameObject> _OK, _Late;                 // rate now, later
    std::array<engine::Ref<engine::GameObject>, 3> _Platforms;  // store badges: Google, Amazon, HuaWei
    std::vector<engine::Ref<engine::GameObject>> _Chinese, _ChineseTr, _English;  // texts per language
    int _Num = 2;  // the prompt is due when the counter is greater

    static int GetRateCounter();
    static void SetRateCounter(int value);

    void ShowStoreIcon();
    void BindRateButtons();
    void OnRateOk();
    void OnRateLater();
    void OpenRateUrl();

protected:
    void Start() override;
};
