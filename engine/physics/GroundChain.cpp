/*
 * Adds an edge collider to an object from a path, checking only the two ends for direction.
 */
#include "engine/physics/GroundChain.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

EdgeCollider2D& BuildGroundFromPath(GameObject& obj, std::vector<Vec2> leftToRight) {
    if (leftToRight.size() >= 2 && leftToRight.front().x > leftToRight.back().x)
        Log::Warning("Ground path of \"" + obj.name() + "\" runs right to left; its solid side faces down");
    // Done even after the warning: (0,0), (4,0) is stored as (4,0), (0,0).
    std::reverse(leftToRight.begin(), leftToRight.end());
    auto& edge = obj.AddComponent<EdgeCollider2D>();
    edge.SetPoints(std::move(leftToRight));
    return edge;
}

}  // namespace engine
