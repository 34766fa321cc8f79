/*
 * Stores an open line of points and hands it, shifted by the offset, to the base class as a chain.
 */
#include "engine/physics/EdgeCollider2D.hpp"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    ShapeChanged();
}

detail::ShapeDesc EdgeCollider2D::Shape() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Chain;
    for (Vec2 p : points_)
        d.points.push_back(p + offset());
    return d;
}

}  // namespace engine
