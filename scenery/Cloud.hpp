#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class SpriteRenderer;
class TweenAlpha;
}  // namespace engine

// A strip of clouds drifting right between two borders (local x of each cloud); a cloud past the
// right border comes back at the left one. Each cloud draws a new speed every physics step.
class Cloud : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Clouds;
    float LeftBorder = -10, RightBorder = 10;
    float SpeedLeftlim = 0.3f, SpeedRightLim = 0.9f;  // world units per second

protected:
    void FixedUpdate() override;
};

// The selection screen's clouds: as Cloud, but a cloud past the right border fades out while it
// drifts on (its first TweenAlpha, played forward once) and comes back at the left border fading in.
class SelectCloud : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Clouds;
    float LeftBorder = -10, RightBorder = 10;
    float SpeedLeftlim = 0.3f, SpeedRightLim = 0.9f;

    // A cloud whose fade-out is under way (it is not started again).
    bool Fading(std::size_t cloud) const { return cloud < fading_.size() && fading_[cloud]; }

protected:
    void FixedUpdate() override;

private:
    std::vector<char> fading_;
};

// One cloud drifting right across a layer `_MoveWidth` wide (centred on its parent), once per frame;
// past the right edge it starts again at the left edge with a new speed.
class CloudMove : public engine::Component {
public:
    int _MoveWidth = 4096;
    float _MinSpeed = 0.01f, _MaxSpeed = 0.05f;  // local units per second

    float DriftSpeed() const { return driftSpeed_; }

protected:
    void Awake() override;
    void Update() override;

private:
    float driftSpeed_ = 0;
};

// A farm sky cloud that stays around the moving camera: drifting right, it is put back at the far
// edge of a band `_MoveWidth` wide around the camera when it leaves it, sometimes hidden for 3 s first.
class CloudSmartMove : public engine::Component {
public:
    float _MoveWidth = 80;  // world units on a 4:3 screen; widened to the screen's aspect when created
    float _MinSpeed = 0.1f, _MaxSpeed = 0.5f;

    float DriftSpeed() const { return driftSpeed_; }
    float YOffset() const { return yOffset_; }
    bool IsHidden() const { return isHidden_; }

    void ReshowAfterRightExit();
    void ReshowAfterLeftExit();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Reshow();
    void NewLook();
    void Hide(void (CloudSmartMove::*reshow)());

    float driftSpeed_ = 0;
    float yOffset_ = 0;
    bool isHidden_ = false;
    engine::Ref<engine::GameObject> camTs_;
    engine::Ref<engine::SpriteRenderer> cloudSprite_;
};
