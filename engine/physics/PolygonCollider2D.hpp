#pragma once
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace engine {

// A closed outline in local space (plus the offset), either winding. Convex outlines of up to eight
// points make one fixture; larger or concave ones are split into triangles.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> pts);

protected:
    detail::ShapeDesc Shape() const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
