#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Camera;
class GameObject;

// Marks a camera as an event camera: touches are dispatched through the event cameras, the UI ones
// first (cameras under a UIRoot, larger depth first), then the world ones. A touch goes to the topmost
// object whose collider (on a layer in the camera's culling mask) lies under it: the highest panel and
// widget depth in the UI, the front-most sorting (layer, order, nearer z) in the world. A world camera
// finds the point where the touch's ray meets the plane z = 0.
//
// A press sends press(true) to that object; the release sends press(false) to the same object, also
// when it was deactivated meanwhile. Moving more than `dragThreshold` pixels from the press point makes
// the touch a drag: drag start, then drag events with the per-event delta, then drag end on release.
// A release over the pressed object without a drag is a click.
class UICamera : public Component {
public:
    static inline float dragThreshold = 10.f;  // pixels

    // The touch being dispatched (or last dispatched): finger id, screen position, the camera that
    // found the pressed object, the world point under the touch on that camera, the event's delta.
    static inline int currentTouchID = -1;
    static Vec2 currentTouchPosition();
    static Camera* currentCamera();
    static Vec3 lastWorldPosition();
    static Vec2 currentDelta();

    // The object a touch at this screen point would reach (null when none).
    static GameObject* Raycast(Vec2 screenPoint);

    // Where a touch at a screen point meets a camera's event plane (the UI root's plane for a UI
    // camera, z = 0 for a world camera).
    static Vec3 TouchPointOn(const Camera& cam, Vec2 screenPoint);

    Camera* camera() const;
    bool isUI() const;

    struct Hit {
        GameObject* obj = nullptr;
        Camera* camera = nullptr;
        Vec3 world;
    };
    static Hit RaycastHit(Vec2 screenPoint);
};

}  // namespace engine
