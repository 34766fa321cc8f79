#pragma once
#include <vector>

#include "engine/physics/EdgeCollider2D.hpp"

namespace engine {

class GameObject;

// Adds a ground line to `obj` from points listed left to right (local space), stored right to left so
// the solid side faces up. Bodies above it rest on it; bodies coming from below pass through.
EdgeCollider2D& BuildGroundFromPath(GameObject& obj, std::vector<Vec2> leftToRight);

}  // namespace engine
