/*
 * Joins two bodies with a Box2D wheel joint and copies spring and motor settings onto it. Create
 * fixes the anchors and the slide axis in each body's local space; PushSettings rewrites the rest
 * on the existing joint, turning degrees into radians.
 */
#include "engine/physics/WheelJoint2D.hpp"

#include <bit>
#include <cmath>

#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

using detail::ToB2;

b2Joint* WheelJoint2D::Create(const Bodies& b) {
    b2WheelJointDef def;
    def.bodyA = b.own;
    def.bodyB = b.other;
    def.localAnchorA = b.own->GetLocalPoint(ToB2(b.ownAnchorWorld));
    def.localAnchorB = b.other->GetLocalPoint(ToB2(b.otherAnchorWorld));
    const float a = suspension.angle * kDeg2Rad;
    def.localAxisA = b.own->GetLocalVector(b2Vec2(std::cos(a), std::sin(a)));
    def.collideConnected = enableCollision;
    return b.own->GetWorld()->CreateJoint(&def);
}

bool WheelJoint2D::PushSettings() {
    auto* j = static_cast<b2WheelJoint*>(joint());
    float stiffness = 0, damping = 0;
    // Frequency 0 leaves stiffness and damping at 0, so no spring force acts along the axis.
    if (suspension.frequency > 0)
        b2LinearStiffness(stiffness, damping, suspension.frequency, suspension.dampingRatio, j->GetBodyA(),
                          j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor.maxMotorTorque);
    j->EnableMotor(useMotor);
    return true;
}

unsigned WheelJoint2D::StructureKey() const {
    return std::bit_cast<unsigned>(suspension.angle);
}

float WheelJoint2D::jointSpeed() const {
    auto* j = static_cast<b2WheelJoint*>(joint());
    return j ? j->GetJointAngularSpeed() * kRad2Deg : 0.f;
}

}  // namespace engine
