#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// A plain follow camera: after the other objects have moved each frame it eases toward its target's x
// and y (plus an offset), keeps its depth and, when bounds are set, stays inside them. The bounds'
// x limits are drawn in on screens wider than 4:3 so the view's edges stay inside them.
class CameraFollow : public engine::Component {
public:
    // The screen shape the bounds were set for.
    engine::Vec2 _DefaultResolution{1024, 768};
    float _XSmooth = 1;
    float _YSmooth = 1;
    // Bounds of the camera position; both zero means no bounds.
    engine::Vec2 _MaxXAndY{};
    engine::Vec2 _MinXAndY{};
    engine::Ref<engine::GameObject> _Target;
    float _XOffset = 0;
    float _YOffset = 0;

    bool usesBounds() const { return useBounds_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool useBounds_ = false;
};
