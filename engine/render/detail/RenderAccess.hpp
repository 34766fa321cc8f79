#pragma once
#include "engine/render/Renderer.hpp"

namespace engine {

// The drawing pass's access to renderer state.
class RenderAccess {
public:
    // Sets the visible flag and, when it changes, calls OnBecameVisible / OnBecameInvisible on every
    // component of the renderer's object.
    static void SetVisible(Renderer& r, bool visible);
    // Clears the flag without callbacks (scene teardown).
    static void ForgetVisible(Renderer& r);
};

}  // namespace engine
