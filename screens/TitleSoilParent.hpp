#pragma once
#include "engine/Core.hpp"

// The parent of the title's soil pieces: when the tractor drives into its trigger, the old strip goes.
class TitleSoilParent : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
