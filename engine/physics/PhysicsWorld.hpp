#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

// The Box2D world of one scene (scene.Ext<PhysicsWorld>()), made on first use and dropped with the
// scene. The physics module steps it: teleports of moved transforms, the Box2D step, transforms
// following bodies, then the contact callbacks recorded during the step (enter, stay, exit).
class PhysicsWorld;
namespace detail {
class WorldImpl;
// Engine-internal: the Box2D side of a scene's physics world (engine/physics/detail/WorldImpl.hpp).
WorldImpl& ImplOf(PhysicsWorld& w);
}  // namespace detail

class PhysicsWorld : public SceneExtension {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    Scene& scene() const { return *scene_; }
    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // One step of dt_sec seconds with Box2D's default iterations (8 velocity, 3 position).
    void Step(float dt_sec);
    // Makes pending fixtures and joints and applies teleports; queries call it.
    void Flush();
    std::uint64_t stepCount() const { return steps_; }
    bool isStepping() const;
    // Set while the scene is being unloaded: no more callbacks.
    void SetTearingDown() { tearingDown_ = true; }
    bool tearingDown() const { return tearingDown_; }

    // A hash of every body's position, angle and velocities (tests compare runs with it).
    std::uint64_t StateDigest() const;

private:
    friend detail::WorldImpl& detail::ImplOf(PhysicsWorld& w);
    Scene* scene_;
    std::unique_ptr<detail::WorldImpl> impl_;
    std::uint64_t steps_ = 0;
    bool tearingDown_ = false;
};

}  // namespace engine
