#pragma once
#include <optional>

#include "engine/physics/Joint2D.hpp"

namespace engine {

// A spring between the anchors with rest length `distance`. Frequency 0 makes it rigid. With
// autoConfigureDistance the rest length is measured when the joint is made and written back; a length
// written by hand after that is kept.
class SpringJoint2D : public Joint2D {
public:
    float distance = 1.f;  // world units
    bool autoConfigureDistance = true;
    float frequency = 1.f;  // Hz
    float dampingRatio = 0.f;

protected:
    b2Joint* Create(const Bodies& b) override;
    bool PushSettings() override;
    unsigned StructureKey() const override;

private:
    std::optional<float> measured_;  // the distance last measured here
};

}  // namespace engine
