/*
 * Builds a scene's UI root and camera on demand and keeps the camera's scale matched to the screen
 * height. Get reuses an existing root, so repeated calls do not create more.
 */
#include "engine/ui/UIRoot.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/UICamera.hpp"
#include "engine/ui/detail/UiLists.hpp"

namespace engine {

UIRoot::UIRoot() {
    detail::AllOf<UIRoot>().push_back(this);
}

UIRoot::~UIRoot() {
    std::erase(detail::AllOf<UIRoot>(), this);
}

UIRoot& UIRoot::Get(Scene* scene) {
    if (!scene) scene = SceneManager::activeScene();
    if (auto* r = scene->FindObjectOfType<UIRoot>()) return *r;
    GameObject& root = GameObject::Create("UI Root", scene);
    root.SetLayer("UI");
    root.transform().SetPosition(Vec3(kOffset, kOffset, 0));
    GameObject& camObj = GameObject::Create("Camera", scene);
    camObj.SetLayer("UI");
    camObj.transform().SetParent(&root.transform(), false);
    // Local, so the camera stays centred on the root while sitting 1000 units back along z from
    // the widgets.
    camObj.transform().SetLocalPosition({0, 0, -1000});
    Camera& cam = camObj.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = Screen::height() * 0.5f;
    cam.depth = 100;
    cam.clearFlags = CameraClearFlags::Depth;
    cam.farClipPlane = 5000;
    camObj.AddComponent<UICamera>();
    // Added last, so the camera child already exists when Awake looks for it.
    return root.AddComponent<UIRoot>();
}

UIRoot* UIRoot::Of(const GameObject& obj) {
    return obj.GetComponentInParent<UIRoot>();
}

Camera* UIRoot::camera() const {
    return gameObject().GetComponentInChildren<Camera>();
}

void UIRoot::Awake() {
    LateUpdate();
}

// Orthographic size is half the visible height: a 720 pixel screen gives 360, hence 720 units from
// bottom to top.
void UIRoot::LateUpdate() {
    // Keep one unit per pixel when the screen changes size.
    if (Camera* c = camera()) c->orthographicSize = Screen::height() * 0.5f;
}

}  // namespace engine
