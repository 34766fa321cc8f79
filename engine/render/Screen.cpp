/*
 * Answers size queries from the first source that has one: the render module, the last requested
 * size, the engine's options, then 1280 by 720.
 */
#include "engine/render/Screen.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/RenderModule.hpp"

namespace engine {

namespace {
int g_width = 0, g_height = 0;  // asked for while nothing draws
}

int Screen::width() {
    if (auto* m = RenderModule::Get()) return m->width();
    if (g_width > 0) return g_width;
    return Engine::Exists() ? Engine::Get().options().width : 1280;
}

int Screen::height() {
    if (auto* m = RenderModule::Get()) return m->height();
    if (g_height > 0) return g_height;
    return Engine::Exists() ? Engine::Get().options().height : 720;
}

void Screen::SetResolution(int width, int height, bool) {
    if (width <= 0 || height <= 0) return;
    // Stored even while a module exists, so the request still answers once there is none.
    g_width = width;
    g_height = height;
    if (auto* m = RenderModule::Get()) m->Resize(width, height);
}

}  // namespace engine
