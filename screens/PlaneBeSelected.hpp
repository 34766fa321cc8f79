#pragma once
#include "engine/Core.hpp"

namespace engine {
class TweenScale;
}

// One plane card of the plane selection screen; the card object's name is the plane's template name.
class PlaneBeSelected : public engine::Component {
public:
    bool ClickBlocked = true;  // taps ignored while set; cleared 0.3 s after the card starts
    // Set once a plane was chosen; while set every card ignores taps.
    static inline bool IsClicked = false;
    engine::Ref<engine::TweenScale> ScaleTween;

    void IsClickBefalse() { ClickBlocked = false; }
    void ChoosePlane();
    void ResetScaleTween();
    void OnClick();

protected:
    void Awake() override;
    void Start() override;
};
