#pragma once
#include <memory>
#include <optional>

#include "engine/Core.hpp"
#include "engine/render/Material.hpp"
#include "scenery/rope/ObjectPool.hpp"

namespace engine {
class DistanceJoint2D;
}

// How a rope is laid between its two points.
struct RopeOptions {
    bool lockFirstChain = false;  // end links kinematic when not tied to a point
    bool lockLastChain = false;
    bool connectToA = true;  // tie the end links to the points by distance joints
    bool connectToB = true;
    bool hideEndChains = true;     // end links invisible
    bool useLineRenderer = false;  // draw the rope as one line
    std::shared_ptr<engine::Material> ropeMaterial;
    float ropeWidth = 0;  // line width; 0 or less: the link sprite's width
};

// Lays ropes of hinged chain links from point A to point B, one link at a time, and takes the last
// one down again. Links come from a pool kept under "Available Chains Holder".
class ChainRopeBuilder {
public:
    engine::Ref<engine::GameObject> RopeHolder;  // the holder of the rope built or being built last
    engine::Ref<engine::GameObject> PoolHolder;  // "Available Chains Holder"
    std::optional<ObjectPool> LinkPool;          // links named "availableChain"

    void InitLinkPool(engine::GameObject& chainTemplate, int count);
    // Builds the rope under `holder`, one link per `delay` seconds; run it as a routine of a component.
    engine::Routine BuildRopeRoutine(engine::Ref<engine::GameObject> holder,
                                     engine::Ref<engine::GameObject> chainTemplate,
                                     engine::Ref<engine::GameObject> pointA,
                                     engine::Ref<engine::GameObject> pointB, RopeOptions options,
                                     float delay);
    // The same rope at once; its line is added after the last link and point B is tied only to a free
    // distance joint that it already has.
    void BuildRope(engine::GameObject& holder, engine::GameObject& chainTemplate, engine::GameObject& pointA,
                   engine::GameObject& pointB, const RopeOptions& options);
    // Takes down the rope of RopeHolder: middle links back to the pool, the rest destroyed.
    void DestroyRope();

    // Half of the x size of an object's sprite (0 without one).
    static float HalfWidthOf(const engine::GameObject& link);
    // The last distance joint on the object or its children without a connected body; null when none.
    static engine::DistanceJoint2D* FreeDistanceJoint(engine::GameObject& point);

private:
    struct Laying;
};
