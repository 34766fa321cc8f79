#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsMaterial2D.hpp"
#include "engine/physics/detail/ShapeDesc.hpp"

class b2Body;
class b2Fixture;

namespace engine {
class Collider2D;
namespace detail {
// Engine-internal: the Box2D body a collider's fixtures hang on, its fixtures, and the world telling it
// that one of them is gone (engine/physics/detail/WorldImpl.hpp).
b2Body* BodyOf(const Collider2D& c);
const std::vector<b2Fixture*>& FixturesOf(const Collider2D& c);
void ForgetFixture(Collider2D& c, b2Fixture* f);
}  // namespace detail
}  // namespace engine

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders. A collider is attached to the nearest enabled Rigidbody2D on its object or
// an ancestor, placed by its transform relative to that body; with none it gets a static body of its
// own that follows its transform. A trigger (Box2D sensor) reports overlaps without colliding and adds
// no mass. Size, offset, points and scale changes reshape the fixtures in place where Box2D allows
// (touching pairs stay touching); switching the trigger flag, or a change Box2D cannot make in place
// (an edge chain, a polygon split into a different number of pieces), makes new fixtures: touching
// pairs see an exit now and a new enter at the next step.
//
// Contact callbacks (Component::OnTriggerEnter2D, OnCollisionStay2D, ...) go to every component of the
// collider's own object while it is active, disabled ones included, after the physics step: enters,
// then stays (every step, sleeping bodies too), then exits. A pair that ends because a collider is
// disabled, destroyed or deactivated reports its exit at once, to the side that is still there.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool on);
    Vec2 offset() const { return offset_; }  // local units of this object
    void SetOffset(Vec2 o);
    // Null restores the default material (friction 0.4, bounciness 0).
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> m);
    float friction() const { return material_ ? material_->friction : PhysicsMaterial2D{}.friction; }
    float bounciness() const { return material_ ? material_->bounciness : PhysicsMaterial2D{}.bounciness; }
    // kg per square world unit; used by bodies with useAutoMass.
    float density() const { return density_; }
    void SetDensity(float d);

    // The body this collider moves with; null when static (no Rigidbody2D above it) or disabled.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vec2 world) const;
    // World-space bounding box of the fixtures; empty when the collider is not in the world.
    Rect bounds() const;

    // Engine-internal: whether a component of this object may want a contact callback (a
    // Component::kQuiet bit not yet set on all of them).
    bool MayHear(unsigned quietBit) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape in this object's local space, offset included.
    virtual detail::ShapeDesc Shape() const = 0;
    // Rebuilds the fixtures now (when in the world): touching pairs exit and enter again.
    void Rebuild();
    // The geometry changed: reshapes the fixtures in place where Box2D allows (pairs stay), else
    // rebuilds them.
    void ShapeChanged();
    // As ShapeChanged, keeping the body's mass as it was.
    void ResizeCircle();

private:
    friend class PhysicsWorld;
    friend b2Body* detail::BodyOf(const Collider2D& c);
    friend const std::vector<b2Fixture*>& detail::FixturesOf(const Collider2D& c);
    friend void detail::ForgetFixture(Collider2D& c, b2Fixture* f);
    friend class Rigidbody2D;
    void Build();
    void Unbuild(bool deliverExits = true);
    void Refilter();
    void Refresh();
    bool Reshape(bool keepMass);
    Rigidbody2D* FindRigidbody() const;
    Affine2 ComputeToBody(Vec2& bodyPos, float& bodyRotDeg) const;
    unsigned PathChanges() const;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool ownBody_ = false;  // a static body of its own
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    bool trigger_ = false;
    Vec2 offset_;
    std::optional<PhysicsMaterial2D> material_;
    float density_ = 1.f;
    bool dirty_ = false;  // wants a rebuild at the next flush
    // What the fixtures were built from, to spot transform changes.
    Affine2 toBody_;
    unsigned pathChanges_ = 0;
    Vec3 scaleBuilt_{1, 1, 1};
    int layerBuilt_ = 0;
    Vec2 ownPose_;
    float ownRot_ = 0;
    // The transform clock and the world's body count of changes at the last build or refresh: while
    // no transform on the path that places the fixtures was touched and no body came or went, a
    // refresh has nothing to do.
    std::uint64_t refreshed_ = 0;
    std::uint64_t bodyEpoch_ = 0;
    bool Settled(std::uint64_t bodyEpoch) const;
    // What MayHear found at Component::listenEpoch() hearsEpoch_.
    mutable unsigned hears_ = 0;
    mutable std::uint64_t hearsEpoch_ = ~0ull;
    void MarkRefreshed();
};

}  // namespace engine
