/*
 * Gives the base collider a box outline and asks for a reshape when the size really changes.
 */
#include "engine/physics/BoxCollider2D.hpp"

namespace engine {

void BoxCollider2D::SetSize(Vec2 s) {
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

detail::ShapeDesc BoxCollider2D::Shape() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Polygon;
    const Vec2 h = size_ * 0.5f, o = offset();
    // Counter-clockwise from the lower left: size {2, 1} without offset starts at (-1, -0.5).
    d.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
    return d;
}

}  // namespace engine
