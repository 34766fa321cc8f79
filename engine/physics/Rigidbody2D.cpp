/*
 * Keeps a Box2D body and its object's transform in agreement, and holds the settings while no body
 * exists. Setters store their value and pass it on to a live body; CreateBody applies the stored
 * values to a new one. FollowTransform carries transform edits into the body during a flush, and
 * WritePose carries the body's pose out after the step. Both compare with the last pose exchanged
 * to tell which side moved. ApplyMass runs again after Box2D calls here that recompute mass from
 * the fixtures.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

b2Body* detail::BodyOf(const Rigidbody2D& rb) {
    return rb.body_;
}

using detail::FromB2;
using detail::ToB2;

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            // Dynamic shares the return below with any value outside the enum.
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

// Looks the world up from the object's current scene rather than from world_, so a component
// re-enabled after a scene change gets its body in the new scene.
PhysicsWorld& Rigidbody2D::World() {
    return gameObject().scene().Ext<PhysicsWorld>();
}

void Rigidbody2D::OnEnable() {
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    DestroyBody();
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    world_ = &World();
    auto& im = detail::ImplOf(*world_);
    Transform& t = transform();
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = ToB2(t.position().xy());
    def.angle = t.rotation() * kDeg2Rad;
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocityRad_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    def.enabled = simulated_;
    body_ = im.world.CreateBody(&def);
    im.bodies.push_back(this);
    // The pose just read counts as already exchanged; otherwise the next flush would take it for
    // an edit and teleport the new body.
    poseWritten_ = t.position().xy();
    rotWritten_ = t.rotation();
    angleWritten_ = def.angle;
    bodyPos_ = FromB2(def.position);
    synced_ = Transform::clock();
    // Flush hands this count to Collider2D::Settled, so a change makes colliders check their body
    // again.
    ++im.bodyEpoch;
    // Colliders below this object now belong to this body (unless a nearer body holds them).
    std::vector<Ref<Collider2D>> moving;
    for (Collider2D* c : im.colliders)
        if (c->transform().IsChildOf(t) && c->FindRigidbody() != c->rigidbody_) moving.emplace_back(c);
    // A rebuild can deliver exits to game code, which may destroy a collider still waiting here;
    // its handle then gives null and it is skipped.
    for (auto& r : moving)
        if (Collider2D* c = r.get()) {
            c->Unbuild();
            c->Build();
        }
    ApplyMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_ || !world_) return;
    auto& im = detail::ImplOf(*world_);
    // Saved while the body still exists, so that a later CreateBody resumes with the same motion.
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocityRad_ = body_->GetAngularVelocity();
    // Fixtures go first so their contacts end while both colliders are known; the colliders find a
    // new body (an ancestor's or a static one of their own) at the next flush.
    for (Collider2D* c : im.colliders)
        if (c->rigidbody_ == this) {
            c->Unbuild(false);
            c->dirty_ = true;
        }
    im.world.DestroyBody(body_);
    body_ = nullptr;
    ++im.bodyEpoch;
    std::erase(im.bodies, this);
    // Exits go out last, when this body is already off the world's list and body_ is null, because
    // handlers may run game code.
    im.DeliverRemovedExits();
}

// Starts from the fixtures' own mass data, so repeated calls do not compound. Example: fixtures
// give mass 2, centre (1, 0) and inertia 5 about the origin, which is 5 - 2 * 1 = 3 about the
// centre. With mass_ 4 and automatic mass off that scales to 3 * (4 / 2) = 6, and 6 + 4 * 1 = 10
// is handed back about the origin. With the centre overridden to (0, 0) it would be 6.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    const float m0 = md.mass;
    const b2Vec2 c0 = md.center;
    // Box2D reports inertia about the body origin; work about the centre of mass.
    float iCenter = md.I - m0 * b2Dot(c0, c0);
    float m = m0;
    if (!autoMass_) {
        // A setting of zero or less becomes 0.0001 kg; Box2D would replace it with 1 kg.
        m = std::max(mass_, 1e-4f);
        iCenter = m0 > 0 ? iCenter * (m / m0) : 0.f;
    }
    const b2Vec2 c = comOverride_ ? ToB2(*comOverride_) : c0;
    md.mass = m;
    md.center = c;
    // No inertia (no colliders with area) means the body does not turn.
    md.I = iCenter > 1e-9f ? iCenter + m * b2Dot(c, c) : 0.f;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (!body_) return;
    auto& im = detail::ImplOf(*world_);
    // SetType destroys the body's contacts. While the hold is up their exits are kept back, so a
    // pair that touches again simply carries on; Step sends the exit for a pair still at zero
    // touches.
    ++im.holdExits;
    body_->SetType(ToB2(t));
    --im.holdExits;
    // Box2D would only pair the touched proxies at the end of the next step, one step too late for
    // the held pairs; pair them now (this makes contacts, it reports nothing).
    const_cast<b2ContactManager&>(im.world.GetContactManager()).FindNewContacts();
    ApplyMass();
}

// The automatic mass can only be read from a live dynamic body. In other cases this is the stored
// setting, even with automatic mass on.
float Rigidbody2D::mass() const {
    if (autoMass_ && body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float kg) {
    mass_ = kg;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    autoMass_ = on;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    const b2Vec2 c = body_->GetLocalCenter();
    // Box2D's figure is about the body origin, so the part due to the centre's distance from it is
    // taken off.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::centerOfMass() const {
    if (comOverride_) return *comOverride_;
    return body_ ? FromB2(body_->GetLocalCenter()) : Vec2{};
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    comOverride_ = local;
    ApplyMass();
}

void Rigidbody2D::ResetCenterOfMass() {
    comOverride_.reset();
    ApplyMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : position();
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetFixedRotation(bool on) {
    if (on == fixedRotation_) return;
    fixedRotation_ = on;
    if (!body_) return;
    body_->SetFixedRotation(on);  // recomputes mass from fixtures: apply ours again
    ApplyMass();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

void Rigidbody2D::SetVelocityX(float x) {
    // Reads the live velocity rather than velocity_, which does not follow the solver, so the
    // other axis keeps its current speed.
    Vec2 v = velocity();
    v.x = x;
    SetVelocity(v);
}

void Rigidbody2D::SetVelocityY(float y) {
    Vec2 v = velocity();
    v.y = y;
    SetVelocity(v);
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocityRad_) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degPerSec) {
    angularVelocityRad_ = degPerSec * kDeg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocityRad_);
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    // Includes the speed due to spin at that point; without a body only the stored linear velocity
    // is given.
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : velocity_;
}

// Without a body the push is dropped, not saved. On a 2 kg body an impulse of 6 adds 3 units/s at
// once, while a force of 6 acts through the next step and adds 0.06 units/s over 0.02 s.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
    if (!body_) return;
    // Turns the local vector by the body's angle: at 90 degrees a local (1, 0) pushes along world
    // (0, 1).
    AddForce(FromB2(body_->GetWorldVector(ToB2(localForce))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    // While the angle is exactly the one last exchanged, the transform's own degrees are used,
    // which avoids rounding through radians.
    if (body_ && body_->GetAngle() != angleWritten_) return WrapAngle180(body_->GetAngle() * kRad2Deg);
    return WrapAngle180(transform().rotation());
}

void Rigidbody2D::SetPosition(Vec2 world) {
    if (!body_) {
        transform().SetPosition(world);
        return;
    }
    detail::ImplOf(*world_).Teleport(body_, ToB2(world), body_->GetAngle());
    body_->SetAwake(true);
    WritePose();
}

void Rigidbody2D::SetRotation(float deg) {
    if (!body_) {
        transform().SetRotation(deg);
        return;
    }
    // Keep the whole turns the body has made, so joint angles do not jump by 360.
    const float now = body_->GetAngle();
    // A body at 725 degrees set to 10 turns by the short difference of 5 and ends at 730, not back
    // at 10.
    const float target = now + DeltaAngle(now * kRad2Deg, deg) * kDeg2Rad;
    detail::ImplOf(*world_).Teleport(body_, body_->GetPosition(), target);
    body_->SetAwake(true);
    Transform& t = transform();
    // Writes the caller's degrees directly; WritePose would convert the target back from radians.
    t.SetRotation(deg);
    rotWritten_ = t.rotation();
    angleWritten_ = target;
    poseWritten_ = t.position().xy();
    synced_ = Transform::clock();
}

void Rigidbody2D::MovePosition(Vec2 world) {
    if (!body_) return;
    // A target 0.1 units away with a 0.02 s step gives 5 units/s. Nothing here clears that
    // velocity after the step, so the body keeps moving until something changes it.
    const Vec2 v = (world - FromB2(body_->GetPosition())) / Time::fixedDeltaTime();
    body_->SetLinearVelocity(ToB2(v));
    body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    return body_ ? !body_->IsAwake() : true;
}

void Rigidbody2D::SetSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    if (!body_) return;
    body_->SetEnabled(on);
    // Disabling a body destroys its contacts; their exits are delivered now instead of at the next
    // flush.
    detail::ImplOf(*world_).DeliverRemovedExits();
}

void Rigidbody2D::WritePose() {
    if (!body_) return;
    const float angle = body_->GetAngle();
    const Vec2 p = FromB2(body_->GetPosition());
    Transform& t = transform();
    const bool turned = angle != angleWritten_;
    // A moving parent carries the transform away from the body even when the body stood still.
    const bool carried = t.parent() && (t.position().xy() != poseWritten_ || t.rotation() != rotWritten_);
    // A resting body leaves here without writing its transform.
    if (p == bodyPos_ && !turned && !carried) return;
    if (!t.parent()) {
        // At the root the local placement is the world one (what SetPosition/SetRotation come to).
        t.SetLocalPosition(Vec3(p, t.localPosition().z));
        if (turned) t.SetLocalRotation(angle * kRad2Deg);
        poseWritten_ = p;
        rotWritten_ = t.rotation();
        angleWritten_ = angle;
        bodyPos_ = p;
        synced_ = Transform::clock();
        return;
    }
    t.SetPosition(p);
    // Degrees are converted only when the body turned: a round trip through radians would move an
    // exact 180 to just past it, which then wraps to -180.
    if (turned)
        t.SetRotation(angle * kRad2Deg);
    else if (carried)
        t.SetRotation(rotWritten_);
    // Read back instead of copied from p: conversion through the parent can round the values, and
    // FollowTransform compares exactly.
    poseWritten_ = t.position().xy();
    rotWritten_ = t.rotation();
    angleWritten_ = angle;
    bodyPos_ = p;
    // Taken after the writes above, so they do not count as touches in TransformTouched.
    synced_ = Transform::clock();
}

bool Rigidbody2D::TransformTouched() const {
    // Writing a parent can move this object in the world too, so the check goes up to the root.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (t->stamp() > synced_) return true;
    return false;
}

void Rigidbody2D::FollowTransform() {
    if (!body_ || !TransformTouched()) return;
    Transform& t = transform();
    const Vec2 p = t.position().xy();
    const float rot = t.rotation();
    // Updated even if the pose proves unchanged, so one harmless write is not examined again at
    // every flush.
    synced_ = Transform::clock();
    if (p == poseWritten_ && rot == rotWritten_) return;
    // Adds the short turn to the body's running angle: from 170 to -170 degrees is +20, not -340,
    // so whole turns are kept.
    const float angle = angleWritten_ + DeltaAngle(rotWritten_, rot) * kDeg2Rad;
    detail::ImplOf(*world_).Teleport(body_, ToB2(p), angle);
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    poseWritten_ = p;
    rotWritten_ = rot;
    angleWritten_ = angle;
    bodyPos_ = p;
}

}  // namespace engine
