#pragma once
#include "engine/physics/Collider2D.hpp"

namespace engine {

// A circle around the offset. The radius (local units, scaled by the larger axis of the object's
// scale) can change while touching: the fixture is resized in place, so no exit/enter is reported and
// the body's mass stays as it was.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    detail::ShapeDesc Shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
