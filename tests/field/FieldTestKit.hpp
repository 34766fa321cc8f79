#pragma once
#include <string>

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "engine/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Input.hpp"
#include "field/CarController.hpp"
#include "support/TestWorld.hpp"

namespace fieldtest {

// A headless world with the game's scenes and templates registered.
inline engine::TestWorld::Options WithContent() {
    engine::TestWorld::Options o;
    o.registerContent = true;
    return o;
}

using engine::StepUntil;

// Loads a farm scene with a chosen tool and lets the tractor settle on the ground.
inline CarController& LoadField(engine::TestWorld& w, const std::string& scene,
                                const std::string& tool = "") {
    App::Data()->ToolName = tool;
    engine::SceneManager::LoadScene(scene);
    w.StepSeconds(1);
    return *CarController::_instance;
}

inline engine::Vec2 ScreenOf(const engine::GameObject& g) {
    return engine::Camera::main()->WorldToScreenPoint(g.transform().position()).xy();
}

inline engine::Vec2 ScreenRight() {
    auto* cam = engine::Camera::main();
    return {cam->pixelWidth() * 0.85f, cam->pixelHeight() * 0.5f};
}
inline engine::Vec2 ScreenLeft() {
    auto* cam = engine::Camera::main();
    return {cam->pixelWidth() * 0.15f, cam->pixelHeight() * 0.5f};
}

inline void Press(engine::TestWorld& w, int finger, engine::Vec2 at) {
    engine::Input::InjectTouch(finger, at, engine::TouchPhase::Began);
    w.Step();
}
inline void Release(engine::TestWorld& w, int finger, engine::Vec2 at) {
    engine::Input::InjectTouch(finger, at, engine::TouchPhase::Ended);
    w.Step();
}
inline void Tap(engine::TestWorld& w, int finger, engine::Vec2 at) {
    Press(w, finger, at);
    Release(w, finger, at);
}

// A finger pressed at `from`, moved to `to` over `steps` frames, held there `hold` seconds and lifted.
inline void Drag(engine::TestWorld& w, engine::Vec2 from, engine::Vec2 to, int steps = 15,
                 float hold = 0.8f) {
    engine::Input::InjectTouch(0, from, engine::TouchPhase::Began);
    w.Step();
    for (int i = 1; i <= steps; ++i) {
        engine::Input::InjectTouch(0,
                                   from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)),
                                   engine::TouchPhase::Moved);
        w.Step();
    }
    w.StepSeconds(hold);
    Release(w, 0, to);
}

}  // namespace fieldtest
