#pragma once
#include "engine/core/Component.hpp"

namespace engine {

class Camera;
class Scene;

// The top of a scene's UI. Everything under it lives in pixel space: one world unit is one screen
// pixel, the root's origin is the screen centre, y up. The root stands far from the world's origin so
// that UI colliders never meet world ones; its UI camera (a child) draws only what is under the root,
// after the world cameras.
class UIRoot : public Component {
public:
    // Where roots are placed in the world.
    static constexpr float kOffset = 100000.f;

    UIRoot();
    ~UIRoot() override;

    // The scene's root (the active scene when null), made with its camera on first use: an object
    // "UI Root" on layer "UI" with a child "Camera" holding Camera and UICamera.
    static UIRoot& Get(Scene* scene = nullptr);
    // The root above an object, or null when it is not part of a UI.
    static UIRoot* Of(const GameObject& obj);

    Camera* camera() const;

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace engine
