#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Animator;
}

// Runs its object's animator only while the object can be seen.
class AutoAnimatorEnable : public engine::Component {
public:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void Start() override;

private:
    engine::Ref<engine::Animator> animator_;
};
