#pragma once
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

// One point of a touching pair, in world units. The normal points from the other collider towards
// the receiving one.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0;
};

// What a collision callback receives. The pointers are valid for the duration of the call only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiving object's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, null when it has none
    GameObject* gameObject = nullptr;     // the other collider's object
    // Own body velocity minus the other's, world units per second (at first touch for enter).
    Vec2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;  // empty for exits
};

}  // namespace engine
