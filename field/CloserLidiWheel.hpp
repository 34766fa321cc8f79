#pragma once
#include "engine/core/Component.hpp"

// A wheel that turns with another one (the plough's depth wheel with the tractor's wheel).
class CloserLidiWheel : public engine::Component {
public:
    engine::Ref<engine::GameObject> AnotherWhell;

protected:
    void FixedUpdate() override {
        if (AnotherWhell) transform().SetLocalRotation(AnotherWhell->transform().localRotation());
    }
};
