/*
 * Counts visits in a stored setting and shows a rating prompt once the count passes _Num. Start
 * reads the counter, decides, and writes it back raised by one; an answer later overwrites it with
 * -7 and destroys the prompt. The buttons are bound by a delayed call, so they react only some
 * time after the prompt appears.
 */
#include "screens/CenterRate.hpp"

#include "app/App.hpp"
#include "app/MgrLanguage.hpp"
#include "app/MgrPrefab.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"
#include "engine/io/Settings.hpp"
#include "screens/Pages.hpp"

namespace {
constexpr const char* kCounter = "CenterRateInterval";
}

int CenterRate::GetRateCounter() {
    return engine::Settings::GetInt(kCounter, 0);
}

void CenterRate::SetRateCounter(int value) {
    engine::Settings::SetInt(kCounter, value);
}

void CenterRate::Start() {
    if (_All) _All->SetActive(false);
    const ExportType edition = pages::Edition();
    // These editions leave before the counter is touched, so their visits are not counted.
    if (edition == ExportType::GoogleFree || edition == ExportType::GooglePaid ||
        edition == ExportType::ApplePay)
        return;
    ShowStoreIcon();
    const int counter = GetRateCounter();
    App::Log(std::to_string(counter));
    // With _Num = 2 and a counter starting at 0, three visits pass silently and the fourth,
    // reading 3, shows the prompt. After an answer the values -7 to 2 give ten silent visits. A
    // prompt left unanswered returns on the next visit, since the counter keeps growing.
    if (counter > _Num) {
        if (_All) _All->SetActive(true);
        const LanguageType language = App::Language()->GetLanguage();
        const auto& texts = language == LanguageType::Chinese              ? _Chinese
                            : language == LanguageType::ChineseTraditional ? _ChineseTr
                                                                           : _English;
        for (auto& t : texts)
            if (t) t->SetActive(true);
        App::Tool()->DelayCall(1, [self = engine::Ref<CenterRate>(this)] {
            if (self) self->BindRateButtons();
        });
    }
    SetRateCounter(counter + 1);
}

void CenterRate::ShowStoreIcon() {
    // -1 matches no index, so an edition without a badge hides all three.
    int shown = -1;
    switch (pages::Edition()) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            shown = 0;
            break;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            shown = 1;
            break;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            shown = 2;
            break;
        case ExportType::ApplePay:
            break;
    }
    for (int i = 0; i < 3; ++i)
        if (_Platforms[i]) _Platforms[i]->SetActive(i == shown);
}

void CenterRate::BindRateButtons() {
    if (_OK)
        engine::UIEventListener::Get(*_OK).onClick.Add(*this, [this](engine::GameObject&) { OnRateOk(); });
    if (_Late)
        engine::UIEventListener::Get(*_Late).onClick.Add(*this,
                                                         [this](engine::GameObject&) { OnRateLater(); });
}

void CenterRate::OnRateOk() {
    if (pages::UseKidLock()) {
        // The prompt stays until the gate is passed.
        App::Prefab()->ShowNumberLock([self = engine::Ref<CenterRate>(this)] {
            if (self) self->OpenRateUrl();
        });
        return;
    }
    OpenRateUrl();
}

void CenterRate::OpenRateUrl() {
    pages::OpenLink(pages::RateUrl(pages::Edition()));
    // Replaces the raised value that Start has already saved.
    SetRateCounter(-7);
    engine::Destroy(gameObject());
}

void CenterRate::OnRateLater() {
    SetRateCounter(-7);
    engine::Destroy(gameObject());
}
