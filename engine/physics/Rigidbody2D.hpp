#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class b2Body;

namespace engine {
class Rigidbody2D;
namespace detail {
// Engine-internal: the Box2D body (engine/physics/detail/WorldImpl.hpp).
b2Body* BodyOf(const Rigidbody2D& rb);
}  // namespace detail
}  // namespace engine

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A Box2D body moving its object's transform. Colliders on this object and on its children (down to
// the next Rigidbody2D) are fixtures of this body. The body exists while the component is active and
// enabled; settings made before that are applied when it is created.
//
// Units: world units, seconds, kilograms; angles in degrees at this API (radians inside Box2D).
// Wheel spin cap: Box2D moves a body by at most b2_maxRotation (0.5 pi rad) per step, so at the
// 0.02 s step a wheel turns at most 25 pi rad/s (4500 deg/s); a wheel of radius r rolls no faster
// than about 78.5 * r world units per second. Tune wheel radii to the wanted top speed. Likewise a body
// moves at most b2_maxTranslation (2 world units) per step: 100 world units per second.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    // Switching keeps the linear and angular velocity, as Box2D does: a body made kinematic keeps
    // moving at its last velocity until that is zeroed; a body made static stops. Touching pairs
    // stay touching across the switch (no exit/enter for the same pair).
    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    // Kilograms. With useAutoMass off (the default) the mass is exactly this, whatever the colliders;
    // the rotational inertia is the colliders' scaled to it. With it on, mass comes from collider
    // density times area (triggers add nothing).
    float mass() const;
    void SetMass(float kg);
    bool useAutoMass() const { return autoMass_; }
    void SetUseAutoMass(bool on);
    float inertia() const;

    // Body-local centre of mass. An override set here survives collider changes; ResetCenterOfMass
    // goes back to the colliders' centroid.
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();
    Vec2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float drag() const { return drag_; }  // linear damping, 1/s
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    // Locks rotation (and zeroes angular velocity); wheels use it as a brake.
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool on);

    Vec2 velocity() const;  // world units per second
    void SetVelocity(Vec2 v);
    void SetVelocityX(float x);
    void SetVelocityY(float y);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degPerSec);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    // Forces in newtons (impulses in N s), world directions unless relative. Wake the body.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    // N m, counter-clockwise positive (negative torque turns a wheel clockwise, rolling right).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // World pose of the body. rotation() is in (-180, 180].
    Vec2 position() const;
    float rotation() const;
    // Teleports, keeping velocity; the transform follows at once.
    void SetPosition(Vec2 world);
    void SetRotation(float deg);
    // Kinematic move: sets the velocity that reaches the target at the next step.
    void MovePosition(Vec2 world);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    // A body that is not simulated keeps its state but takes no part in the world (no contacts).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend b2Body* detail::BodyOf(const Rigidbody2D& rb);
    friend class Joint2D;
    void CreateBody();
    void DestroyBody();
    // Re-applies the mass and centre-of-mass settings after Box2D recomputed them from fixtures.
    void ApplyMass();
    void WritePose();
    void FollowTransform();
    // Whether this transform or one above it was written since synced_.
    bool TransformTouched() const;
    PhysicsWorld& World();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    bool autoMass_ = false;
    std::optional<Vec2> comOverride_;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
    bool simulated_ = true;
    Vec2 velocity_;
    float angularVelocityRad_ = 0;
    // The pose last written to (or read from) the transform; a difference means code moved it.
    Vec2 poseWritten_;
    float rotWritten_ = 0;
    float angleWritten_ = 0;  // body angle (radians) behind rotWritten_
    Vec2 bodyPos_;            // body position behind poseWritten_
    // The transform clock when the transform was last known to hold poseWritten_/rotWritten_: no
    // transform on the way to the root touched since means nothing moved it.
    std::uint64_t synced_ = 0;
};

}  // namespace engine
