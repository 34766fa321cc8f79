/*
 * Makes a Box2D revolute joint from the hinge's fields and later pushes limits and motor into it,
 * converting degrees to radians on the way in and back on the way out.
 */
#include "engine/physics/HingeJoint2D.hpp"

#include <algorithm>

#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

using detail::ToB2;

b2Joint* HingeJoint2D::Create(const Bodies& b) {
    b2RevoluteJointDef def;
    // Box2D measures body B against body A, so the own body must be B for its counter-clockwise
    // turn to read positive.
    def.bodyA = b.other;
    def.bodyB = b.own;
    def.localAnchorA = b.other->GetLocalPoint(ToB2(b.otherAnchorWorld));
    def.localAnchorB = b.own->GetLocalPoint(ToB2(b.ownAnchorWorld));
    def.referenceAngle = b.own->GetAngle() - b.other->GetAngle();
    def.collideConnected = enableCollision;
    return b.own->GetWorld()->CreateJoint(&def);
}

bool HingeJoint2D::PushSettings() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    // Box2D requires lower <= upper, so limits entered as 30 and -10 are sorted into -10 to 30.
    const float lo = std::min(limits.min, limits.max) * kDeg2Rad;
    const float hi = std::max(limits.min, limits.max) * kDeg2Rad;
    j->SetLimits(lo, hi);
    j->EnableLimit(useLimits);
    j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor.maxMotorTorque);
    j->EnableMotor(useMotor);
    return true;
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * kRad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * kRad2Deg : 0.f;
}

}  // namespace engine
