#pragma once
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace engine {

// An open polyline (a Box2D chain) in local space plus the offset. Box2D 2.4 chains are one-sided:
// walking from one point to the next, the solid side is on the right. A ground listed right to left
// therefore holds bodies from above; BuildGroundFromPath takes points left to right and does that.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> pts);

protected:
    detail::ShapeDesc Shape() const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
