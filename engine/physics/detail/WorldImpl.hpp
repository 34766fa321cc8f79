#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collision2D.hpp"

namespace engine {
class Collider2D;
class Joint2D;
class PhysicsWorld;
class Rigidbody2D;
}  // namespace engine

namespace engine::detail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// A distance-joint definition between two world anchors (distance and spring joints). With
// autoConfigure the length is measured again, unless the caller changed it since the last measurement.
inline b2DistanceJointDef DistanceDef(b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor,
                                      bool autoConfigure, float& distance, std::optional<float>& measured,
                                      bool collideConnected) {
    b2DistanceJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(ToB2(ownAnchor));
    def.localAnchorB = other->GetLocalPoint(ToB2(otherAnchor));
    if (autoConfigure && (!measured || *measured == distance)) {
        distance = Vec2::Distance(ownAnchor, otherAnchor);
        measured = distance;
    }
    def.length = distance;
    def.collideConnected = collideConnected;
    return def;
}

// Every fixture carries its collider component, nothing else.
inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

// Two colliders touching (or overlapping, for triggers). `a` has the smaller instance id.
struct ContactPair {
    Ref<Collider2D> a, b;
    int touching = 0;  // Box2D contacts between them (a chain makes one per edge)
    bool trigger = false;
    std::uint64_t serial = 0;       // tells a pair from a later one of the same colliders
    std::uint64_t enteredStep = 0;  // the step that reported its enter
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    PairKey key;
    std::uint64_t serial = 0;
    Ref<Collider2D> a, b;
    bool trigger = false;
    Vec2 velA, velB;
    std::vector<ContactPoint2D> points;  // normals point from a to b
};

// Box2D state of one scene and the listeners that buffer what Box2D reports.
class WorldImpl final : public b2ContactListener, public b2DestructionListener, public b2ContactFilter {
public:
    WorldImpl(PhysicsWorld& owner, Vec2 gravity);
    ~WorldImpl() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // Box2D makes no contacts between two bodies that are not dynamic. Triggers still report a
    // kinematic body against a static or kinematic one: those overlaps are tested here after each step.
    void UpdateSensorOverlaps();
    // Ends the tested overlaps of a collider whose fixtures are going.
    void DropSensorOverlaps(const Collider2D& c);

    // Delivers exits of pairs whose fixtures were just removed (outside a step), while both colliders
    // still exist. Called right after the Box2D call that removed them.
    void DeliverRemovedExits();
    // Calls the handlers of both colliders' objects (own collider first, `a` side first).
    void Deliver(const ContactEvent& e);
    std::vector<ContactPoint2D> PointsOf(b2Contact* c, const Collider2D& a) const;
    void AddTouch(Collider2D& x, Collider2D& y, bool trigger, b2Contact* c);
    void RemoveTouch(Collider2D& x, Collider2D& y);

    PhysicsWorld& owner;
    b2World world;
    b2Body* anchorBody = nullptr;  // the fixed body of joints connected to the world
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    std::map<PairKey, ContactPair> pairs;
    std::vector<ContactEvent> recorded;      // during the step, in Box2D's order
    std::vector<ContactEvent> removedExits;  // fixtures removed between steps
    std::set<std::uint64_t> endedSerials;    // pairs ended by handlers during this dispatch
    std::map<PairKey, std::pair<Ref<Collider2D>, Ref<Collider2D>>> sensorOverlaps;
    std::uint64_t nextSerial = 1;
    int holdExits = 0;  // > 0 while a body switches type: its contacts come back at the next step
    bool stepping = false;
};

}  // namespace engine::detail
