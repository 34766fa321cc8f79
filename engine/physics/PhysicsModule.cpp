/*
 * Steps the physics world of each loaded scene, stops callbacks in a world whose scene is
 * unloading, and sets up a new engine with default physics settings and a point query that answers
 * with game objects.
 */
#include "engine/physics/PhysicsModule.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/PointQuery.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

void PhysicsModule::OnPhysicsStep(float dt_sec) {
    // Worlds are collected first and stepped after the scene walk ends, so contact handlers run by
    // Step never execute inside it.
    std::vector<PhysicsWorld*> worlds;
    SceneManager::ForEachLoadedScene([&](Scene& s) {
        if (auto* w = s.FindExt<PhysicsWorld>()) worlds.push_back(w);
    });
    for (PhysicsWorld* w : worlds)
        w->Step(dt_sec);
}

void PhysicsModule::OnSceneUnloading(Scene& scene) {
    if (auto* w = scene.FindExt<PhysicsWorld>()) w->SetTearingDown();
}

void InstallPhysics(Engine& e) {
    // A new engine starts with the default gravity and every layer colliding with every layer.
    Physics2D::ResetLayerCollisions();
    Physics2D::SetGravity({0, -9.81f});
    e.AddModule(std::make_unique<PhysicsModule>());
    SetPointQuery([](Vec2 p, std::uint32_t mask) {
        std::vector<GameObject*> out;
        // An object with two colliders under the point is listed once.
        for (Collider2D* c : Physics2D::OverlapPointAll(p, mask))
            if (std::find(out.begin(), out.end(), &c->gameObject()) == out.end())
                out.push_back(&c->gameObject());
        return out;
    });
}

}  // namespace engine
