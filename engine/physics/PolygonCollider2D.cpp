/*
 * Stores a local outline and describes it to the collider base as a polygon with the offset added
 * to each point.
 */
#include "engine/physics/PolygonCollider2D.hpp"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    ShapeChanged();
}

detail::ShapeDesc PolygonCollider2D::Shape() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Polygon;
    for (Vec2 p : points_)
        d.points.push_back(p + offset());
    return d;
}

}  // namespace engine
