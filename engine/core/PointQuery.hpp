#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

// The objects whose (enabled) colliders contain a world point, on layers in the mask. The physics
// module installs the query at start; touch dispatch and "object under this point" use it, so the UI
// needs no physics headers. Empty when no physics module runs.
using PointQueryFn = std::function<std::vector<GameObject*>(Vec2 worldPoint, std::uint32_t layerMask)>;
void SetPointQuery(PointQueryFn fn);
std::vector<GameObject*> QueryPoint(Vec2 worldPoint, std::uint32_t layerMask = 0xffffffffu);

}  // namespace engine
