#pragma once
#include <optional>
#include <vector>

#include "engine/Core.hpp"
#include "engine/anim/AnimationCurve.hpp"

namespace engine {
class TweenPosition;
}

// The title screen's promotion button. It loads "AdConfig.json" from the promotion server once per
// button, fills AdView's static configuration, picks one of the maker's other apps and slides in with
// that app's button picture; in loop mode it slides out and back in with the next pick every
// ShowInterval seconds. A tap opens the promotion view ("Ad/AdView"). Without a network the button
// removes itself.
class AdButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Button;    // the tappable picture (a texture widget)
    engine::Ref<engine::GameObject> _Ad;        // the frame, moved inward on wide screens
    engine::Ref<engine::TweenPosition> _Tween;  // forward slides in, backwards slides out
    engine::AnimationCurve _UpAni = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve _DownAni = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool _LoopShow = true;
    bool isShow = false;
    float ShowInterval = 5.6f;
    float ShowTimer = 0;
    bool NeedConfig = true;

    engine::Routine ShowNextAd();
    void ShowNextIfShown();
    void OnClick(engine::GameObject& obj);
    engine::Routine ReenableClick();
    void StartShowNextAd();
    void Hide();
    void Resume() { isShow = true; }

    // Trims list to at most `keep` entries by dropping random ones, then brings `keep` random picks to
    // the front, one by one.
    static void TrimAndShuffle(std::vector<int>& list, int keep);
    // The app the button shows for the configuration (none when no app qualifies); in random mode it
    // also rebuilds AdView's random lists.
    static std::optional<int> ChooseApp();

protected:
    void Start() override;
    void Update() override;

private:
    void AddClick();
};
