#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;

// The nearest hit of a cast. Empty (false) when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's body, null when static
    Vec2 point;
    Vec2 normal;
    float distance = 0;  // world units from the origin
    float fraction = 0;  // of the cast length (of 100000 units for an unlimited ray)
    explicit operator bool() const { return collider != nullptr; }
};

// World queries and the layer collision matrix. Queries look at every loaded scene, see triggers,
// and take a mask of layer bits (bit n = layer n). Not legal inside a physics step's contact
// recording (they are fine in contact handlers, which run after the step).
class Physics2D {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr int kVehicleLayer = 9;

    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    // A ray from `origin` along `direction` (need not be unit) for `distance` world units. A ray that
    // starts inside a collider hits it at the origin (fraction 0, normal against the ray); a zero
    // direction only tests the origin.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                std::uint32_t layerMask = kAllLayers);
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, std::uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     std::uint32_t layerMask = kAllLayers);

    // Layers 0..31. Ignoring a pair stops contacts between them at once (touching pairs exit).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Back to "every layer collides with every layer".
    static void ResetLayerCollisions();
};

}  // namespace engine
