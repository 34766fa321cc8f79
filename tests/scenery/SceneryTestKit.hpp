#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Settings.hpp"
#include "engine/render/Camera.hpp"

namespace scenerytest {

// Right after the world is made: the game boots as the test build, which keeps the engine log on, so
// a missing picture or clip shows up among the world's warnings.
inline void KeepLogOn() {
    engine::Settings::SetString("ExportModel", "debug");
}

// The scene's main camera (perspective, the engine's defaults) at a world position.
inline engine::Camera& MainCameraAt(engine::Vec3 pos) {
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition(pos);
    return cam.AddComponent<engine::Camera>();
}

}  // namespace scenerytest
