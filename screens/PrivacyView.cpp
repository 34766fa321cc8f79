/*
 * Decides after a short delay whether to ask for consent, and starts the promotion caches once
 * there is nothing left to ask. When it asks, ShowIfNeeded stops game time, OnAgree stores the
 * consent and FinishConsent lets time run again and removes the view. The flag paused_ tells
 * OnDestroy whether this view still owes the game its running time.
 */
#include "screens/PrivacyView.hpp"

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLanguage.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"
#include "engine/io/Settings.hpp"
#include "engine/platform/Application.hpp"
#include "screens/Pages.hpp"

namespace {
constexpr const char* kKey = "PrivacyView";
}

bool PrivacyView::HasAccepted() {
    // Only the key's presence counts, not its value, which is why withdrawing consent deletes the
    // key.
    return engine::Settings::HasKey(kKey);
}

void PrivacyView::SetAccepted(bool accepted) {
    if (accepted)
        engine::Settings::SetString(kKey, "true");
    else
        engine::Settings::DeleteKey(kKey);
}

void PrivacyView::StartPromotionCaches() {
    if (MgrData* data = App::Data()) {
        data->CallHook("StartCacheAd");
        data->CallHook("StartCacheAiAd");
    }
}

void PrivacyView::Start() {
    // Hidden at once, so the body does not show during the delay or in editions that never ask.
    if (_View) _View->SetActive(false);
    App::Log("隐私界面");
    if (pages::Edition() != ExportType::HuaWeiFree) return;
    const LanguageType language = App::Language()->GetLanguage();
    const engine::Ref<PrivacyView> self(this);
    if (language == LanguageType::Chinese || language == LanguageType::ChineseTraditional)
        App::Tool()->DelayCall(3, [self] {
            if (self) self->ShowIfNeeded();
        });
    else
        App::Tool()->DelayCall(2, [self] {
            if (self) self->SkipForOtherLanguage();
        });
}

void PrivacyView::SkipForOtherLanguage() {
    App::Log("其他语言");
    // Nothing is stored here, so a later start in Chinese still asks.
    StartPromotionCaches();
}

void PrivacyView::ShowIfNeeded() {
    const bool accepted = HasAccepted();
    if (_View) _View->SetActive(!accepted);
    if (accepted) {
        StartPromotionCaches();
        return;
    }
    engine::Time::SetTimeScale(0);
    paused_ = true;
    if (_Agree)
        engine::UIEventListener::Get(*_Agree).onClick.Add(*this, [this](engine::GameObject&) { OnAgree(); });
    if (_Refuse)
        engine::UIEventListener::Get(*_Refuse).onClick.Add(*this,
                                                           [this](engine::GameObject&) { OnRefuse(); });
    if (_Url)
        engine::UIEventListener::Get(*_Url).onClick.Add(*this, [this](engine::GameObject&) { OnOpenUrl(); });
}

void PrivacyView::OnAgree() {
    App::Log("同意");
    // Both buttons go dead for the second before FinishConsent: Refuse can no longer quit, and a
    // second tap on Agree cannot schedule another finish.
    if (_Refuse) engine::UIEventListener::Get(*_Refuse).onClick.Clear();
    if (_Agree) engine::UIEventListener::Get(*_Agree).onClick.Clear();
    // Stored before the wait, so the consent holds even if the game is closed during it.
    SetAccepted(true);
    if (_Agree) App::Tool()->Bounce(*_Agree, 0, true);
    // The time scale is still 0 here and only FinishConsent raises it, so this delay has to run in
    // real time; a wait in game time would never end.
    App::Tool()->DelayCall(
        1,
        [self = engine::Ref<PrivacyView>(this)] {
            if (self) self->FinishConsent();
        },
        true);
}

void PrivacyView::OnRefuse() {
    App::Log("拒绝");
    engine::Application::Quit();
}

void PrivacyView::OnOpenUrl() {
    App::Log("跳转");
    pages::OpenLink(m_url);
}

void PrivacyView::FinishConsent() {
    engine::Time::SetTimeScale(1);
    // Cleared before the destroy, so OnDestroy does not touch the time scale a second time.
    paused_ = false;
    StartPromotionCaches();
    engine::Destroy(gameObject());
}

void PrivacyView::OnDestroy() {
    if (paused_) engine::Time::SetTimeScale(1);
}
