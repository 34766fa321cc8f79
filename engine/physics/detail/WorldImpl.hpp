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
    // A stay nobody listened to when the step ended: a and b are left unset and the points are
    // worked out only if a listener turns up during the dispatch (see WorldImpl::Materialize).
    bool lazy = false;
    bool materialized = false;
    Collider2D* rawA = nullptr;
    Collider2D* rawB = nullptr;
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
    void AppendPoints(b2Contact* c, const Collider2D& a, std::vector<ContactPoint2D>& out) const;
    // The points of every touching Box2D contact between a and b, in the world's contact order.
    void AppendPairPoints(const Collider2D& a, const Collider2D& b, std::vector<ContactPoint2D>& out) const;
    // Whether a component of the collider's object may want the callback (a kQuiet bit not yet set).
    static bool MightListen(const Collider2D& c, unsigned quietBit);
    static unsigned QuietBit(ContactPhase phase, bool trigger);
    // Moves a Box2D body; every engine teleport goes through here.
    void Teleport(b2Body* body, b2Vec2 p, float angle);
    // Called before anything that could change what a contact reports (a teleport, a reshaped or
    // removed fixture, a step): stays left lazy in the running dispatch get their points first, as
    // they were when the step ended.
    void BeforeContactsChange();
    void Materialize();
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
    std::uint64_t bodyEpoch = 0;
    std::uint64_t adoptionsSeen = ~0ull;  // Scene::adoptions() when objects were last checked for moves  //
                                          // bumped when a Rigidbody2D's body is made or removed
    // The step's events, kept between steps so their storage is reused.
    std::vector<ContactEvent> enters, stays, exits;
    // The running dispatch's stays while some collision stays there are lazy, without their points.
    std::vector<ContactEvent>* lazyStays = nullptr;
    std::vector<std::pair<int, Rigidbody2D*>> writeOrder;
    std::vector<Collider2D*> colliderScratch;
    int holdExits = 0;  // > 0 while a body switches type: its contacts come back at the next step
    bool stepping = false;
};

}  // namespace engine::detail
