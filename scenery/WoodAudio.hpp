#pragma once
#include "engine/core/Component.hpp"

// A wooden prop that cracks ("wood_crash") the first time it is hit, and is silent after.
class WoodAudio : public engine::Component {
public:
    bool IsPlayed() const { return isPlayed_; }

    void OnCollisionEnter2D(engine::Collision2D& c) override;

private:
    bool isPlayed_ = false;
};
