#pragma once
#include "field/DragObject.hpp"

enum class DragSide { Center = 0, Left = 1, Right = 2 };

// A draggable layer kept inside a rectangle fitted to the orthographic main camera's view, so that a
// layer wider or taller than the screen can be panned but never shows its edge.
class DragRangeObject : public DragObject {
public:
    DragRangeObject() {
        recordsCurrentPos_ = false;
        appliesDragScale_ = false;
    }

    DragSide _Side = DragSide::Center;
    // Width and height of the area the object covers.
    engine::Vec2 _MoveRange{};
    // Offset of the range centre from the object.
    engine::Vec2 _FixCenter{};
    // The object's position plus _FixCenter (z 0), fixed when the scene is authored.
    engine::Vec3 _CenterPos{};

    // Fits the allowed x and y ranges to a view (orthographic size and aspect of the main camera).
    void FitRangeToView(float orthographicSize, float aspect, bool orthographic = true);
    // Puts the object back at its start local position.
    void ResetPosition();

    engine::Vec2 xRange() const { return xRange_; }
    engine::Vec2 yRange() const { return yRange_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void MoveTarget(engine::Vec3 offset) override;

private:
    engine::Vec2 xRange_{}, yRange_{};
    engine::Vec3 newPos_{}, startPos_{};
};
