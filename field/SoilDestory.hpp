#pragma once
#include "engine/core/Component.hpp"

// A piece that removes itself when its animation says so.
class SoilDestory : public engine::Component {
public:
    void DestroySelf() { engine::Destroy(gameObject()); }

protected:
    void Awake() override {
        AddHook("DestroySelf", [this] { DestroySelf(); });
    }
};
