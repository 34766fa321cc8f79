#include "engine/physics/SpringJoint2D.hpp"

#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

namespace {
// Box2D turns the gap to the upper length into a bias velocity; with FLT_MAX that overflows and two
// bodies without mass (kinematic both) end up at NaN. A long finite limit leaves the spring free.
constexpr float kFarLength = 1e5f;
}  // namespace

b2Joint* SpringJoint2D::Create(const Bodies& b) {
    b2DistanceJointDef def = detail::DistanceDef(b.own, b.other, b.ownAnchorWorld, b.otherAnchorWorld,
                                                 autoConfigureDistance, distance, measured_, enableCollision);
    def.maxLength = kFarLength;
    return b.own->GetWorld()->CreateJoint(&def);
}

bool SpringJoint2D::PushSettings() {
    auto* j = static_cast<b2DistanceJoint*>(joint());
    // Box2D's length setters drop the warm-start impulses, so only call them on a real change.
    const float len = b2Clamp(distance, b2_linearSlop, kFarLength);
    // Without a spring the rest length is held rigidly.
    const float lo = frequency > 0 ? b2_linearSlop : len;
    const float hi = frequency > 0 ? kFarLength : len;
    if (j->GetLength() != len || j->GetMinLength() != lo || j->GetMaxLength() != hi) {
        j->SetLength(len);
        j->SetMaxLength(kFarLength);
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
