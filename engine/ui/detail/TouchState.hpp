#pragma once
// The touch being dispatched, shared by UICamera's accessors and the dispatcher.
#include "engine/core/Object.hpp"
#include "engine/render/Camera.hpp"

namespace engine::detail {

struct TouchState {
    Vec2 position;
    Vec2 delta;
    Vec3 world;
    Ref<Camera> camera;
};
TouchState& CurrentTouch();

}  // namespace engine::detail
