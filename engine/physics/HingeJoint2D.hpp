#pragma once
#include "engine/physics/Joint2D.hpp"

namespace engine {

// A pin (Box2D revolute joint). The joint angle is this body's rotation relative to the connected
// body (or the world) since the joint was made, in degrees, counter-clockwise positive; limits bound it.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits = false;
    JointAngleLimits2D limits;
    bool useMotor = false;
    JointMotor2D motor;

    float jointAngle() const;  // degrees, not wrapped (the hinge counts whole turns)
    float jointSpeed() const;  // degrees per second

protected:
    b2Joint* Create(const Bodies& b) override;
    bool PushSettings() override;
};

}  // namespace engine
