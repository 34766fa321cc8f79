#include "engine/physics/SpringJoint2D.hpp"

#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

using detail::ToB2;

b2Joint* SpringJoint2D::Create(const Bodies& b) {
    b2DistanceJointDef def;
    def.bodyA = b.own;
    def.bodyB = b.other;
    def.localAnchorA = b.own->GetLocalPoint(ToB2(b.ownAnchorWorld));
    def.localAnchorB = b.other->GetLocalPoint(ToB2(b.otherAnchorWorld));
    if (autoConfigureDistance) distance = Vec2::Distance(b.ownAnchorWorld, b.otherAnchorWorld);
    def.length = distance;
    def.collideConnected = enableCollision;
    return b.own->GetWorld()->CreateJoint(&def);
}

bool SpringJoint2D::PushSettings() {
    auto* j = static_cast<b2DistanceJoint*>(joint());
    // Box2D's length setters drop the warm-start impulses, so only call them on a real change.
    const float len = b2Clamp(distance, b2_linearSlop, b2_maxFloat);
    // Without a spring the rest length is held rigidly.
    const float lo = frequency > 0 ? b2_linearSlop : len;
    const float hi = frequency > 0 ? b2_maxFloat : len;
    if (j->GetLength() != len || j->GetMinLength() != lo || j->GetMaxLength() != hi) {
        j->SetLength(len);
        j->SetMaxLength(b2_maxFloat);
        j->SetMinLength(lo);
        j->SetMaxLength(hi);
    }
    float stiffness = 0, damping = 0;
    if (frequency > 0)
        b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    return true;
}

unsigned SpringJoint2D::StructureKey() const {
    return autoConfigureDistance ? 1u : 2u;
}

}  // namespace engine
