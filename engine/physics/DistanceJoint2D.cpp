#include "engine/physics/DistanceJoint2D.hpp"

#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

b2Joint* DistanceJoint2D::Create(const Bodies& b) {
    b2DistanceJointDef def = detail::DistanceDef(b.own, b.other, b.ownAnchorWorld, b.otherAnchorWorld,
                                                 autoConfigureDistance, distance, measured_, enableCollision);
    def.minLength = maxDistanceOnly ? 0.f : distance;
    def.maxLength = distance;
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
