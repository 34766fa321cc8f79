#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "promo/AdMessage.hpp"

namespace engine {
class Animator;
class TweenPosition;
class UITexture;
}  // namespace engine

// One icon of the icon panel: loads its app's icon (cache first, else the promotion server; at most
// four attempts), then wiggles on request and opens the store page when tapped.
class AiAdIcon : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Empty;
    engine::Ref<engine::GameObject> _Loading;  // while it exists, taps are ignored
    engine::Ref<engine::UITexture> ItemTexture;
    std::optional<AdUnitMessage> UnitMessage;
    engine::Ref<engine::Animator> IconAnimator;  // with a state "Rotetion"
    int RetryCount = 0;

    void StartLoad(const AdUnitMessage& message);
    engine::Routine Load(AdUnitMessage message);
    void Wiggle();
    void OnClick(engine::GameObject& obj);

protected:
    void Start() override;
};

// A bar of three icons of the maker's other apps ("AdTopConfig.json"). It slides into view only when
// the configuration lists exactly three apps for this game and edition; the icons then wiggle one
// after the other, 0.6 s apart, with a 2 s rest after the third.
class AiAdPanel : public engine::Component {
public:
    static inline std::string AdUrl;

    engine::Ref<engine::GameObject> _Ad;
    std::array<engine::Ref<AiAdIcon>, 3> _Icons;
    engine::Ref<engine::GameObject> _BG;
    std::optional<AiAdMessage> _AiAdMessage;
    engine::Ref<engine::TweenPosition> _TweenPosition;
    std::vector<int> appIds;
    std::vector<AdUnitMessage> UnitList;
    int MaxNum = 0;
    int UnitDis = 110;

    engine::Routine AdTopShow();
    engine::Routine IE_ShakeAni();
    // The candidates of a configuration for this game and edition (the random reorders included).
    static std::vector<int> Candidates(const AiAdMessage& m);

protected:
    void Start() override;
};
