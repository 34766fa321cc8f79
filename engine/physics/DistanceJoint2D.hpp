#pragma once
#include <optional>

#include "engine/physics/Joint2D.hpp"

namespace engine {

// Keeps the two anchors `distance` apart (rigid), or at most that far apart with maxDistanceOnly
// (a rope). With autoConfigureDistance the distance is measured when the joint is made and written
// back; a distance written by hand after that is kept.
class DistanceJoint2D : public Joint2D {
public:
    float distance = 1.f;  // world units
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;

protected:
    b2Joint* Create(const Bodies& b) override;
    bool PushSettings() override;
    unsigned StructureKey() const override;

private:
    std::optional<float> measured_;  // the distance last measured here
};

}  // namespace engine
