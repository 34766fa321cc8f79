#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// A small insect pacing a little to the left and right of where it sits (0.1 either way).
class InsectMove : public engine::Component {
public:
    // Local x bounds; replaced when created by the start x -/+ 0.1.
    float LeftBorder = 0;
    float RightBorder = 0;

    float speed() const { return Speed; }

protected:
    void Awake() override;

private:
    engine::Routine Pace();

    float Speed = 0.1f;
    engine::Vec3 MoveDir{-1, 0, 0};
    float BaseScaleX = 1;
};
