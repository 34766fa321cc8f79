#pragma once
#include <vector>

#include "engine/core/Math.hpp"

namespace engine::detail {

// A collider's geometry in its object's local space, before it becomes Box2D shapes.
struct ShapeDesc {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon outline (any winding, may be concave) or chain vertices
    Vec2 center;               // circle
    float radius = 0;          // circle
};

}  // namespace engine::detail
