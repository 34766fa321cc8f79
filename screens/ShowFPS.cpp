#include "screens/ShowFPS.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Render.hpp"
#include "engine/UI.hpp"

void ShowFPS::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

std::string ShowFPS::Text() const {
    char buf[64];
    const float fps = deltaTime > 0 ? 1.f / deltaTime : 0.f;
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", deltaTime * 1000.f, fps);
    return buf;
}

engine::Rect ShowFPS::LabelRect() const {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    return {0.85f * static_cast<float>(w), 0, static_cast<float>(w), static_cast<float>(h / 50)};
}

int ShowFPS::FontSize() const {
    return engine::Screen::width() / 50;
}

void ShowFPS::OnGUI() {
    engine::GUIStyle style;
    style.alignment = engine::TextAnchor::UpperLeft;
    style.fontSize = FontSize();
    style.textColor = engine::Color{0, 0, 1, 1};
    engine::GUI::Label(LabelRect(), Text(), style);
}
