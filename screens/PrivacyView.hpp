#pragma once
#include <string>

#include "engine/Core.hpp"

// The first-run privacy consent of the HuaWeiFree edition. For a Chinese device it asks once per
// installation, 3 s after it starts, and holds the game still until Agree (the consent is kept under
// the setting "PrivacyView") or Refuse (the game quits); the promotion caches start after the consent.
// Other languages and later starts skip the question and start the caches at once after the delay.
// However the view goes, the game does not stay frozen: a view that paused the game lets it run
// again when it is destroyed.
class PrivacyView : public engine::Component {
public:
    engine::Ref<engine::GameObject> _View;                  // the body, shown only when asking
    engine::Ref<engine::GameObject> _Agree, _Refuse, _Url;  // the three buttons
    std::string m_url;                                      // the policy's web address

    static bool HasAccepted();
    static void SetAccepted(bool accepted);

    void ShowIfNeeded();
    void SkipForOtherLanguage();
    void OnAgree();
    void OnRefuse();
    void OnOpenUrl();
    void FinishConsent();
    // MgrData's "StartCacheAd" then "StartCacheAiAd" hooks: the promotion downloads.
    static void StartPromotionCaches();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool paused_ = false;  // this view set the time scale to 0
};
