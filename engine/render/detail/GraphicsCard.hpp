#pragma once

struct SDL_Window;

namespace engine::detail {

// Whether OpenGL on this window's display runs on a graphics card (true when it cannot tell).
bool DrawsOnGraphicsCard(SDL_Window* window);

}  // namespace engine::detail
