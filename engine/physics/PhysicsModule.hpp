#pragma once
#include "engine/core/Engine.hpp"

namespace engine {

// Steps the physics world of every loaded scene that has one, at each physics step of the frame.
class PhysicsModule : public Module {
public:
    void OnPhysicsStep(float dt_sec) override;
    void OnSceneUnloading(Scene& scene) override;
};

// Installs the module and the point query used by touch dispatch.
void InstallPhysics(Engine& e);

}  // namespace engine
