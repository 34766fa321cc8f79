#pragma once
#include "engine/physics/Joint2D.hpp"

namespace engine {

struct JointSuspension2D {
    float frequency = 2.f;      // Hz of the spring
    float dampingRatio = 0.7f;  // 0 none, 1 critical
    float angle = 90.f;         // travel direction, world degrees when the joint is made (90: up)
    bool operator==(const JointSuspension2D&) const = default;
};

// A wheel on a sprung axle: placed on the vehicle body with the wheel's body as connectedBody. The
// wheel turns freely (or by the motor) and slides along the suspension axis against a spring; the
// axis turns with the body. Box2D's per-step rotation cap bounds the wheel's spin (see Rigidbody2D).
class WheelJoint2D : public Joint2D {
public:
    JointSuspension2D suspension;
    bool useMotor = false;
    JointMotor2D motor;

    float jointSpeed() const;  // wheel turn relative to the body, degrees per second

protected:
    b2Joint* Create(const Bodies& b) override;
    bool PushSettings() override;
    unsigned StructureKey() const override;
};

}  // namespace engine
