#include "engine/physics/DistanceJoint2D.hpp"

#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

using detail::ToB2;

b2Joint* DistanceJoint2D::Create(const Bodies& b) {
    b2DistanceJointDef def;
    def.bodyA = b.own;
    def.bodyB = b.other;
    def.localAnchorA = b.own->GetLocalPoint(ToB2(b.ownAnchorWorld));
    def.localAnchorB = b.other->GetLocalPoint(ToB2(b.otherAnchorWorld));
    if (autoConfigureDistance && (!measured_ || *measured_ == distance)) {
        distance = Vec2::Distance(b.ownAnchorWorld, b.otherAnchorWorld);
        measured_ = distance;
    }
    def.length = distance;
    def.minLength = maxDistanceOnly ? 0.f : distance;
    def.maxLength = distance;
    def.collideConnected = enableCollision;
    return b.own->GetWorld()->CreateJoint(&def);
}

bool DistanceJoint2D::PushSettings() {
    auto* j = static_cast<b2DistanceJoint*>(joint());
    // Box2D's setters drop the warm-start impulses, so only call them on a real change; it clamps
    // lengths to its linear slop.
    const float len = b2Clamp(distance, b2_linearSlop, 1e5f);
    const float lo = maxDistanceOnly ? b2_linearSlop : len;
    if (j->GetLength() != len || j->GetMinLength() != lo || j->GetMaxLength() != len) {
        j->SetLength(len);
        j->SetMaxLength(1e5f);  // lift the cap before lowering the floor
        j->SetMinLength(lo);
        j->SetMaxLength(len);
    }
    return true;
}

unsigned DistanceJoint2D::StructureKey() const {
    return autoConfigureDistance ? 1u : 2u;
}

}  // namespace engine
