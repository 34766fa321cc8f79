#pragma once

namespace engine {

// Surface of a collider. Friction is mixed between two colliders as sqrt(a * b), bounciness as max(a, b).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace engine
