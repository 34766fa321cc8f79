#pragma once
#include "engine/core/Component.hpp"

// A pickup that cheers the driver and vanishes.
class Star : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool taken_ = false;
};
