#pragma once
#include "engine/core/Component.hpp"

// Keeps the vehicle from leaving the field on the left: touching LeftBox brakes it and refuses leftward
// steering until it leaves the box.
class LeftBorder : public engine::Component {
public:
    float LeftBorderPos = 0;
    // The object with the solid collider the vehicle runs into.
    engine::Ref<engine::GameObject> LeftBox;

protected:
    void Start() override;
};
