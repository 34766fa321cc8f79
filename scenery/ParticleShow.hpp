#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class ParticleSystem;
}

// Puts its object's particles at a chosen drawing order when created.
class ParticleShow : public engine::Component {
public:
    int Order = 0;
    engine::Ref<engine::ParticleSystem> Ps;

protected:
    void Start() override;
};

// A marker on particle objects that the scene keeps at their depth; it does nothing by itself.
class ParticleDepth : public engine::Component {};
