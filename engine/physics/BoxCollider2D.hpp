#pragma once
#include "engine/physics/Collider2D.hpp"

namespace engine {

// An axis-aligned box in its object's local space, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);

protected:
    detail::ShapeDesc Shape() const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
