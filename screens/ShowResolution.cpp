#include "screens/ShowResolution.hpp"

#include "engine/Render.hpp"
#include "engine/UI.hpp"

void ShowResolution::Awake() {
    engine::Screen::SetResolution(1920, 886, false);
}

void ShowResolution::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

std::string ShowResolution::Text() {
    return "Resolution  width " + std::to_string(engine::Screen::width()) + "  height" +
           std::to_string(engine::Screen::height());
}

void ShowResolution::OnGUI() {
    engine::GUI::Label({10, 10, 400, 30}, Text());
    if (engine::GUI::Button({420, 10, 120, 30}, "清除打印")) engine::Destroy(gameObject());
}
