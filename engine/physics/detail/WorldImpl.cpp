/*
 * Turns Box2D's reports about fixture contacts into enter and exit events about pairs of
 * colliders, and hands events to the components on both sides. Contact callbacks and the separate
 * overlap test for kinematic bodies meet in AddTouch and RemoveTouch, which keep one counted entry
 * per pair. While stepping is set, exits join the enters in recorded; other exits, unless held
 * back, wait in removedExits for DeliverRemovedExits. Handlers may change the world during
 * delivery, so Deliver checks its refs and the ended serials again before each call.
 */
#include "engine/physics/detail/WorldImpl.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine::detail {

namespace {
// The smaller id goes first, so the order of the arguments does not matter: ids 7 and 3 give {3,
// 7} either way round.
PairKey KeyOf(const Collider2D& x, const Collider2D& y) {
    auto a = x.InstanceId(), b = y.InstanceId();
    return a < b ? PairKey{a, b} : PairKey{b, a};
}
Vec2 BodyVelocity(const Collider2D& c) {
    b2Body* b = detail::BodyOf(c);
    return b ? FromB2(b->GetLinearVelocity()) : Vec2{};
}
}  // namespace

WorldImpl::WorldImpl(PhysicsWorld& o, Vec2 gravity) : owner(o), world(ToB2(gravity)) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    world.SetContactFilter(this);
    b2BodyDef def;
    def.type = b2_staticBody;
    anchorBody = world.CreateBody(&def);
}

WorldImpl::~WorldImpl() {
    // The b2World frees everything itself; only stop listening so nothing calls back mid-teardown.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

std::vector<ContactPoint2D> WorldImpl::PointsOf(b2Contact* c, const Collider2D& a) const {
    std::vector<ContactPoint2D> out;
    AppendPoints(c, a, out);
    return out;
}

void WorldImpl::AppendPoints(b2Contact* c, const Collider2D& a, std::vector<ContactPoint2D>& out) const {
    const int n = c->GetManifold()->pointCount;
    if (n == 0) return;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; keep ours from pair side a to side b.
    const float flip = ColliderOf(c->GetFixtureA()) == &a ? 1.f : -1.f;
    for (int i = 0; i < n; ++i)
        out.push_back({FromB2(wm.points[i]), FromB2(wm.normal) * flip, wm.separations[i]});
}

void WorldImpl::AppendPairPoints(const Collider2D& a, const Collider2D& b,
                                 std::vector<ContactPoint2D>& out) const {
    // Every contact between the two is on both bodies' edge lists, which keep the world list's order
    // (Box2D puts a new contact at the head of all three). Walk the moving side: a ground's list is long.
    b2Body* ba = detail::BodyOf(a);
    b2Body* bb = detail::BodyOf(b);
    b2Body* walk = ba && (!bb || ba->GetType() != b2_staticBody) ? ba : bb;
    if (!walk) return;
    for (b2ContactEdge* e = walk->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // Box2D lists a contact as soon as the bounding boxes overlap, so being on the list does
        // not yet mean the shapes touch.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const Collider2D* x = ColliderOf(c->GetFixtureA());
        const Collider2D* y = ColliderOf(c->GetFixtureB());
        if ((x == &a && y == &b) || (x == &b && y == &a)) AppendPoints(c, a, out);
    }
}

unsigned WorldImpl::QuietBit(ContactPhase phase, bool trigger) {
    switch (phase) {
        case ContactPhase::Enter:
            return trigger ? Component::kQuietTriggerEnter : Component::kQuietCollisionEnter;
        case ContactPhase::Stay:
            return trigger ? Component::kQuietTriggerStay : Component::kQuietCollisionStay;
        // Exit leaves the switch for the return below, which gives every path a value.
        case ContactPhase::Exit:
            break;
    }
    return trigger ? Component::kQuietTriggerExit : Component::kQuietCollisionExit;
}

bool WorldImpl::MightListen(const Collider2D& c, unsigned quietBit) {
    return c.MayHear(quietBit);
}

// The points of a contact are computed from the bodies' current transforms, so lazy stays must be
// filled in before SetTransform moves the body.
void WorldImpl::Teleport(b2Body* body, b2Vec2 p, float angle) {
    BeforeContactsChange();
    body->SetTransform(p, angle);
}

void WorldImpl::BeforeContactsChange() {
    if (lazyStays) Materialize();
}

void WorldImpl::Materialize() {
    std::vector<ContactEvent>& stays = *lazyStays;
    // Cleared before the work starts, so later calls of BeforeContactsChange find nothing to do
    // until the pointer is set again.
    lazyStays = nullptr;
    // Nothing has changed contacts or bodies since the step ended, and every collider of a lazy stay
    // still has its touching fixtures (removing them comes through here first): the raw pointers hold.
    for (ContactEvent& e : stays)
        if (e.lazy && !e.trigger && !e.materialized) {
            AppendPairPoints(*e.rawA, *e.rawB, e.points);
            e.materialized = true;
        }
}

void WorldImpl::BeginContact(b2Contact* c) {
    Collider2D* x = ColliderOf(c->GetFixtureA());
    Collider2D* y = ColliderOf(c->GetFixtureB());
    if (!x || !y) return;
    AddTouch(*x, *y, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(), c);
}

void WorldImpl::EndContact(b2Contact* c) {
    Collider2D* x = ColliderOf(c->GetFixtureA());
    Collider2D* y = ColliderOf(c->GetFixtureB());
    if (!x || !y) return;
    RemoveTouch(*x, *y);
}

// Counts one more contact for the pair and records an enter only when the pair is new. A chain
// touching with three edges makes three calls: touching ends at 3, with one enter that carries the
// points of the first contact alone.
void WorldImpl::AddTouch(Collider2D& x, Collider2D& y, bool trigger, b2Contact* c) {
    PairKey key = KeyOf(x, y);
    auto [it, inserted] = pairs.try_emplace(key);
    ContactPair& p = it->second;
    ++p.touching;
    // An existing entry may also be one that RemoveTouch kept at touching 0 while exits were held.
    // It goes back to 1 here with its old serial, and the handlers see neither an exit nor a
    // second enter.
    if (!inserted) return;
    Collider2D& a = x.InstanceId() == key.first ? x : y;
    Collider2D& b = &a == &x ? y : x;
    p.a = &a;
    p.b = &b;
    p.trigger = trigger;
    p.serial = nextSerial++;
    p.enteredStep = owner.stepCount();
    ContactEvent e{ContactPhase::Enter, key, p.serial, p.a, p.b, p.trigger, BodyVelocity(a),
                   BodyVelocity(b),     {}};
    // The overlap test passes no contact, and triggers carry no points.
    if (!p.trigger && c) e.points = PointsOf(c, a);
    recorded.push_back(std::move(e));
}

void WorldImpl::RemoveTouch(Collider2D& x, Collider2D& y) {
    // Lazy stays need their points while this contact can still be read, so this comes before the
    // pair is changed.
    if (!stepping) BeforeContactsChange();
    auto it = pairs.find(KeyOf(x, y));
    if (it == pairs.end()) return;
    ContactPair& p = it->second;
    // Only the last contact ends the pair: going from 3 to 2 is still touching.
    if (--p.touching > 0) return;
    if (stepping) {
        recorded.push_back({ContactPhase::Exit,
                            it->first,
                            p.serial,
                            p.a,
                            p.b,
                            p.trigger,
                            BodyVelocity(*p.a),
                            BodyVelocity(*p.b),
                            {}});
        // Erased only after the event is built, because p and it->first refer into this map entry.
        pairs.erase(it);
        return;
    }
    // Outside the step: a fixture or body was removed, disabled or switched. A body switching type
    // gets its contacts back at the next step; the pair waits (touching 0) until then.
    if (holdExits > 0) return;
    // Makes Deliver drop enters and stays of this pair that are still queued. If the same
    // colliders touch again they get a new serial, so their new events are not affected.
    endedSerials.insert(p.serial);
    removedExits.push_back({ContactPhase::Exit, it->first, p.serial, p.a, p.b, p.trigger, {}, {}, {}});
    pairs.erase(it);
}

namespace {
// Collects the fixtures whose bounding boxes meet the query and that could form a trigger pair
// with f. Each return of true tells Box2D to go on searching; the exact shape test comes later, in
// Overlapping.
class OverlapFinder : public b2QueryCallback {
public:
    explicit OverlapFinder(b2Fixture* f) : f_(f) {}
    bool ReportFixture(b2Fixture* g) override {
        // Dynamic bodies are left out because Box2D makes real contacts for them, and counting
        // those here too would raise touching twice.
        if (g->GetBody() == f_->GetBody() || g->GetBody()->GetType() == b2_dynamicBody) return true;
        if (!f_->IsSensor() && !g->IsSensor()) return true;
        hits.push_back(g);
        return true;
    }
    std::vector<b2Fixture*> hits;

private:
    b2Fixture* f_;
};

bool Overlapping(b2Fixture* f, b2Fixture* g) {
    const b2Shape* a = f->GetShape();
    const b2Shape* b = g->GetShape();
    for (int32 i = 0; i < a->GetChildCount(); ++i)
        for (int32 j = 0; j < b->GetChildCount(); ++j)
            if (b2TestOverlap(a, i, b, j, f->GetBody()->GetTransform(), g->GetBody()->GetTransform()))
                return true;
    return false;
}
}  // namespace

// Builds the full set of current overlaps, then compares it with the set held from the last call.
// If a kinematic body overlapped A and B and now overlaps B and C, A gets RemoveTouch, C gets
// AddTouch and B is left alone.
void WorldImpl::UpdateSensorOverlaps() {
    // Only overlaps with a trigger are tested: with none in the world and none held, nothing changes.
    if (sensorOverlaps.empty() && std::none_of(colliders.begin(), colliders.end(), [](Collider2D* c) {
            return c->isTrigger() && !detail::FixturesOf(*c).empty();
        }))
        return;
    std::map<PairKey, std::pair<Ref<Collider2D>, Ref<Collider2D>>> now;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* x = ColliderOf(f);
            if (!x) continue;
            OverlapFinder finder(f);
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                world.QueryAABB(&finder, f->GetAABB(i));
            for (b2Fixture* g : finder.hits) {
                Collider2D* y = ColliderOf(g);
                if (!y || y == x || !ShouldCollide(f, g)) continue;
                PairKey key = KeyOf(*x, *y);
                // The same pair can turn up again through another child or fixture, or from the
                // other side when both bodies are kinematic. The key check keeps it to one entry
                // and skips the costlier shape test.
                if (now.count(key) || !Overlapping(f, g)) continue;
                now.emplace(key, std::pair{Ref<Collider2D>(x), Ref<Collider2D>(y)});
            }
        }
    }
    for (auto& [key, pr] : sensorOverlaps)
        if (!now.count(key) && pr.first && pr.second) RemoveTouch(*pr.first, *pr.second);
    for (auto& [key, pr] : now)
        if (!sensorOverlaps.count(key)) AddTouch(*pr.first, *pr.second, true, nullptr);
    sensorOverlaps = std::move(now);
}

// Ends each held overlap that has c on either side, so the next UpdateSensorOverlaps does not find
// it as a leftover.
void WorldImpl::DropSensorOverlaps(const Collider2D& c) {
    const auto id = c.InstanceId();
    for (auto it = sensorOverlaps.begin(); it != sensorOverlaps.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        // Copied before the erase, which destroys the entry and moves the iterator on.
        auto pr = it->second;
        it = sensorOverlaps.erase(it);
        if (pr.first && pr.second) RemoveTouch(*pr.first, *pr.second);
    }
}

// Box2D calls this when destroying a body takes its joints along. The component must forget the
// pointer, since the joint is freed right after.
void WorldImpl::SayGoodbye(b2Joint* j) {
    if (auto* c = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) c->ForgetJoint();
}

void WorldImpl::SayGoodbye(b2Fixture* f) {
    if (Collider2D* c = ColliderOf(f)) detail::ForgetFixture(*c, f);
}

// Replaces Box2D's default filter, so fixture category and mask bits are not consulted.
// UpdateSensorOverlaps asks it too, which puts both kinds of touch under the same layer rule.
bool WorldImpl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return !Physics2D::GetIgnoreLayerCollision(a->gameObject().layer(), b->gameObject().layer());
}

// Handlers may remove more fixtures and so queue more exits. Each batch is moved out first, so the
// vector being walked never grows, and the loop runs until no new exits appear.
void WorldImpl::DeliverRemovedExits() {
    while (!removedExits.empty()) {
        auto batch = std::move(removedExits);
        removedExits.clear();
        for (auto& e : batch)
            Deliver(e);
    }
}

void WorldImpl::Deliver(const ContactEvent& e) {
    if (owner.tearingDown()) return;
    auto stale = [&] {
        if (!e.a || !e.b) return true;
        // Exits are exempt because RemoveTouch enters the serial as ended just before it queues
        // that very exit.
        return e.phase != ContactPhase::Exit && endedSerials.count(e.serial) > 0;
    };
    const unsigned quiet = QuietBit(e.phase, e.trigger);
    for (int side = 0; side < 2; ++side) {
        if (stale()) return;
        Collider2D& self = side == 0 ? *e.a : *e.b;
        Collider2D& other = side == 0 ? *e.b : *e.a;
        GameObject& g = self.gameObject();
        if (!g.activeInHierarchy()) continue;
        // Components known not to override this callback would only do nothing.
        if (!MightListen(self, quiet)) continue;
        // Gathered as refs before any handler runs, because a handler may add or remove components
        // and upset a walk over the live list.
        std::vector<Ref<Component>> receivers;
        for (auto& c : g.components())
            if (c->HearsContact(quiet)) receivers.emplace_back(c.get());
        Collision2D col;
        if (!e.trigger) {
            col.collider = &other;
            col.otherCollider = &self;
            col.rigidbody = other.attachedRigidbody();
            col.gameObject = &other.gameObject();
            // The receiver's velocity minus the other's: with velA (3, 0) and velB (1, 0), side a
            // gets (2, 0) and side b gets (-2, 0).
            col.relativeVelocity = side == 0 ? e.velA - e.velB : e.velB - e.velA;
            // Normals point from the other collider towards the receiver.
            for (const ContactPoint2D& p : e.points)
                col.contacts.push_back({p.point, side == 0 ? -p.normal : p.normal, p.separation});
        }
        for (auto& r : receivers) {
            if (stale()) return;
            Component* c = r.get();
            // A handler may have deactivated or destroyed anything, this object included. Disabled
            // components are called too, so a handler can switch its component on when something
            // arrives.
            if (!c) continue;
            // Ends this side only; the other collider's object still gets its turn if the event is
            // not stale.
            if (!g.activeInHierarchy()) break;
            switch (e.phase) {
                case ContactPhase::Enter:
                    e.trigger ? c->OnTriggerEnter2D(other) : c->OnCollisionEnter2D(col);
                    break;
                case ContactPhase::Stay:
                    e.trigger ? c->OnTriggerStay2D(other) : c->OnCollisionStay2D(col);
                    break;
                case ContactPhase::Exit:
                    e.trigger ? c->OnTriggerExit2D(other) : c->OnCollisionExit2D(col);
                    break;
            }
        }
    }
}

}  // namespace engine::detail
