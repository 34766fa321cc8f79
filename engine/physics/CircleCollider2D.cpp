/*
 * Describes a circle to the base collider and resizes it, mass kept where possible, when the
 * radius changes.
 */
#include "engine/physics/CircleCollider2D.hpp"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ResizeCircle();
}

detail::ShapeDesc CircleCollider2D::Shape() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Circle;
    d.center = offset();
    d.radius = radius_;
    return d;
}

}  // namespace engine
