#pragma once

namespace engine {

// The drawing surface in pixels (the window, the headless surface, or the size the options ask for
// when nothing is drawn).
class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.f; }
    // Resizes the window or surface; the size is remembered when nothing is drawn.
    static void SetResolution(int width, int height, bool fullScreen = false);
};

}  // namespace engine
