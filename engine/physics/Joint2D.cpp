/*
 * Keeps a Box2D joint in step with a component's public fields. Enabling registers the component
 * with its world and tries to build; each refresh then compares a digest of the structural fields
 * with the one stored at build time, and either pushes settings into the live joint or destroys
 * and remakes it.
 */
#include "engine/physics/Joint2D.hpp"

#include <bit>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

using detail::ToB2;

namespace {
unsigned Mix(unsigned h, unsigned v) {
    return (h ^ v) * 16777619u;
}
// Hashes the bit pattern, so even a tiny change to an anchor alters the key.
unsigned Mix(unsigned h, float f) {
    return Mix(h, std::bit_cast<unsigned>(f));
}
}  // namespace

Joint2D::~Joint2D() = default;

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
    world_ = &gameObject().scene().Ext<PhysicsWorld>();
    detail::ImplOf(*world_).joints.push_back(this);
    Build();
}

void Joint2D::OnDisable() {
    if (!world_) return;
    Unbuild();
    std::erase(detail::ImplOf(*world_).joints, this);
}

unsigned Joint2D::BaseKey() const {
    unsigned h = 2166136261u;
    const std::uint64_t id = connectedBody.Id();
    h = Mix(h, static_cast<unsigned>(id));
    h = Mix(h, static_cast<unsigned>(id >> 32));
    h = Mix(h, anchor.x);
    h = Mix(h, anchor.y);
    h = Mix(h, autoConfigureConnectedAnchor ? 1u : 2u);
    h = Mix(h, enableCollision ? 1u : 2u);
    h = Mix(h, connectedAnchor.x);
    h = Mix(h, connectedAnchor.y);
    return Mix(h, StructureKey());
}

void Joint2D::Build() {
    if (joint_ || !world_ || !isActiveAndEnabled()) return;
    // Stays set through the early returns below, so a joint whose bodies are not ready is tried
    // again at a later refresh.
    dirty_ = true;
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !detail::BodyOf(*own)) return;
    Rigidbody2D* other = connectedBody.get();
    // A reference that was set but no longer resolves makes the joint wait; only an unset one ties
    // it to the world.
    if (!connectedBody.IsUnset() && (!other || !detail::BodyOf(*other))) return;
    if (other == own) return;
    if (other && detail::BodyOf(*other)->GetWorld() != &detail::ImplOf(*world_).world)
        return;  // bodies in two scenes
    Bodies b;
    b.own = detail::BodyOf(*own);
    b.other = other ? detail::BodyOf(*other) : detail::ImplOf(*world_).anchorBody;
    b.ownAnchorWorld = transform().TransformPoint(Vec3(anchor)).xy();
    // Recomputed only while the field still holds the last automatic value: after (2,0) was worked
    // out, a hand-written (3,0) fails this test and is kept.
    if (autoConfigureConnectedAnchor && (!autoAnchor_ || *autoAnchor_ == connectedAnchor)) {
        b.otherAnchorWorld = b.ownAnchorWorld;
        connectedAnchor =
            other ? other->transform().InverseTransformPoint(Vec3(b.ownAnchorWorld)).xy() : b.ownAnchorWorld;
        autoAnchor_ = connectedAnchor;
    } else {
        b.otherAnchorWorld =
            other ? other->transform().TransformPoint(Vec3(connectedAnchor)).xy() : connectedAnchor;
    }
    joint_ = Create(b);
    if (!joint_) return;
    joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    // Taken after connectedAnchor may have been written back, since the key covers it; an earlier
    // key would force a remake at the next refresh.
    builtKey_ = BaseKey();
    dirty_ = false;
    PushSettings();
}

void Joint2D::Unbuild() {
    if (joint_ && world_) detail::ImplOf(*world_).world.DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::Refresh() {
    if (!isActiveAndEnabled()) return;
    if (joint_ && !dirty_ && BaseKey() == builtKey_ && PushSettings()) return;
    Unbuild();
    Build();
}

}  // namespace engine
