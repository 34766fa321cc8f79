#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Moves its object with a finger on a plane facing the camera. _DragScale multiplies the movement along
// the object's local x and y; (0, 0) freezes it. Local z movement is always dropped.
class DragObject : public engine::Component {
public:
    engine::Vec2 _DragScale{1, 1};
    // The last point under the finger on the drag plane.
    engine::Vec3 _CurrentPos{};

    // The UI toolkit's press on the object's collider: the touch that pressed and the world point
    // under it (the drag plane passes through that point, facing the camera).
    void OnPress(bool pressed, int touchId, engine::Vec3 worldTouch);
    // A drag event of a touch, as the camera ray through the touch's screen point.
    void OnDrag(int touchId, engine::Vec3 rayOrigin, engine::Vec3 rayDirection);

    bool pressed() const { return pressed_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The world offset this drag event moves by; false when the ray misses the plane or the event
    // does not count.
    bool DragOffset(int touchId, engine::Vec3 rayOrigin, engine::Vec3 rayDirection, engine::Vec3& offset,
                    bool updateCurrent);
    // Moves the target by a world offset.
    virtual void MoveTarget(engine::Vec3 offset);
    engine::Ref<engine::GameObject> target_;
    // Whether drag events record the point under the finger in _CurrentPos.
    bool recordsCurrentPos_ = true;
    // Whether _DragScale shapes the offset (the range variant pans by the finger's own offset).
    bool appliesDragScale_ = true;

private:
    float planeZ_ = 0;
    bool dragStarted_ = false;
    bool pressed_ = false;
    engine::Vec3 lastPoint_{};
    int touch_ = -1;
};
