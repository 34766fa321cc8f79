#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <bit>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

using detail::ContactEvent;
using detail::ContactPhase;
using detail::FromB2;
using detail::ToB2;

detail::WorldImpl& detail::ImplOf(PhysicsWorld& w) {
    return *w.impl_;
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene), impl_(std::make_unique<detail::WorldImpl>(*this, Physics2D::gravity())) {}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered here belong to objects that moved to another scene (the others
    // left while the scene's objects went). Their Box2D parts go with this b2World; they are made
    // again in the world of the scene they live in now.
    std::vector<Ref<Rigidbody2D>> bodies(impl_->bodies.begin(), impl_->bodies.end());
    std::vector<Ref<Collider2D>> colliders(impl_->colliders.begin(), impl_->colliders.end());
    std::vector<Ref<Joint2D>> joints(impl_->joints.begin(), impl_->joints.end());
    for (Rigidbody2D* rb : impl_->bodies) {
        rb->body_ = nullptr;
        rb->world_ = nullptr;
    }
    for (Collider2D* c : impl_->colliders) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        c->world_ = nullptr;
    }
    for (Joint2D* j : impl_->joints) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    }
    impl_.reset();
    auto moved = [this](Component& c) { return &c.gameObject().scene() != scene_ && c.isActiveAndEnabled(); };
    for (auto& r : bodies)
        if (r && moved(*r)) r->CreateBody();
    for (auto& r : colliders)
        if (r && moved(*r)) r->OnEnable();
    for (auto& r : joints)
        if (r && moved(*r)) r->OnEnable();
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 g) {
    impl_->world.SetGravity(ToB2(g));
}

bool PhysicsWorld::isStepping() const {
    return impl_->stepping;
}

namespace {
// Calls fn on each listed element that wants it, as a walk over a snapshot of the list would: once
// fn may run game code (a rebuild delivering exits), the rest of the snapshot is held by handles.
template <class T, class Want, class Fn>
void ForEachWanting(const std::vector<T*>& live, std::vector<T*>& snapshot, Want want, Fn fn) {
    snapshot.assign(live.begin(), live.end());
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        if (!want(*snapshot[i])) continue;
        std::vector<Ref<T>> rest(snapshot.begin() + static_cast<std::ptrdiff_t>(i) + 1, snapshot.end());
        fn(*snapshot[i]);
        for (auto& r : rest)
            if (T* x = r.get(); x && want(*x)) fn(*x);
        return;
    }
}
}  // namespace

void PhysicsWorld::Flush() {
    auto& im = *impl_;
    // Components whose object moved to another scene move to that scene's world (objects only change
    // scenes by adoption).
    if (im.adoptionsSeen != Scene::adoptions()) {
        im.adoptionsSeen = Scene::adoptions();
        std::vector<Ref<Component>> movers;
        for (Rigidbody2D* rb : im.bodies)
            if (&rb->gameObject().scene() != scene_) movers.emplace_back(rb);
        for (Collider2D* c : im.colliders)
            if (&c->gameObject().scene() != scene_) movers.emplace_back(c);
        for (Joint2D* j : im.joints)
            if (&j->gameObject().scene() != scene_) movers.emplace_back(j);
        for (auto& r : movers) {
            if (auto* rb = dynamic_cast<Rigidbody2D*>(r.get())) {
                rb->OnDisable();
                rb->OnEnable();
            } else if (auto* c = dynamic_cast<Collider2D*>(r.get())) {
                c->OnDisable();
                c->OnEnable();
            } else if (auto* j = dynamic_cast<Joint2D*>(r.get())) {
                j->OnDisable();
                j->OnEnable();
            }
        }
    }
    // Bodies whose transform was moved by code or by a moving parent are teleported there.
    for (Rigidbody2D* rb : im.bodies)
        rb->FollowTransform();
    // Colliders: rebuild when asked, re-attach when their body changed, follow their transform.
    ForEachWanting(
        im.colliders, im.colliderScratch,
        [&im](Collider2D& c) { return !c.Settled(im.bodyEpoch) && c.isActiveAndEnabled(); },
        [](Collider2D& c) { c.Refresh(); });
    // Joints make no callbacks while they refresh: the live list can be walked.
    for (std::size_t i = 0; i < im.joints.size(); ++i)
        im.joints[i]->Refresh();
    im.DeliverRemovedExits();
}

void PhysicsWorld::Step(float dt_sec) {
    auto& im = *impl_;
    im.BeforeContactsChange();
    Flush();
    ++steps_;
    im.recorded.clear();
    im.stepping = true;
    im.world.Step(dt_sec, 8, 3);
    im.UpdateSensorOverlaps();
    im.stepping = false;

    // Transforms follow bodies, parents before children so a child's world pose is final.
    {
        auto& order = im.writeOrder;
        order.clear();
        bool nested = false;
        for (Rigidbody2D* rb : im.bodies) {
            int depth = 0;
            for (Transform* t = rb->transform().parent(); t; t = t->parent())
                ++depth;
            nested |= depth > 0;
            order.emplace_back(depth, rb);
        }
        if (nested)
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [depth, rb] : order)
            rb->WritePose();
    }

    // Events: what Box2D reported during the step, pairs that did not come back after a body type
    // switch, and a stay for every pair that was already touching (sleeping bodies included). A stay
    // that no component of either object listens to is left without its points: it is only worked out
    // if a component is added during the dispatch, from the state the step left (see Materialize).
    // The lists borrow the world's storage from the last step (a step made from a handler gets its own).
    std::vector<ContactEvent> enters = std::move(im.enters), stays = std::move(im.stays),
                              exits = std::move(im.exits);
    enters.clear();
    stays.clear();
    exits.clear();
    for (auto& e : im.recorded)
        (e.phase == ContactPhase::Enter ? enters : exits).push_back(std::move(e));
    im.recorded.clear();
    for (auto it = im.pairs.begin(); it != im.pairs.end();) {
        auto& p = it->second;
        if (p.touching == 0) {
            exits.push_back({ContactPhase::Exit, it->first, p.serial, p.a, p.b, p.trigger, {}, {}, {}});
            it = im.pairs.erase(it);
            continue;
        }
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (!a || !b) {
            it = im.pairs.erase(it);
            continue;
        }
        if (p.enteredStep < steps_) {
            b2Body* ba = detail::BodyOf(*a);
            b2Body* bb = detail::BodyOf(*b);
            const Vec2 va = ba ? FromB2(ba->GetLinearVelocity()) : Vec2{};
            const Vec2 vb = bb ? FromB2(bb->GetLinearVelocity()) : Vec2{};
            const unsigned quiet = detail::WorldImpl::QuietBit(ContactPhase::Stay, p.trigger);
            ContactEvent& e = stays.emplace_back();
            e.phase = ContactPhase::Stay;
            e.key = it->first;
            e.serial = p.serial;
            e.trigger = p.trigger;
            e.velA = va;
            e.velB = vb;
            if (detail::WorldImpl::MightListen(*a, quiet) || detail::WorldImpl::MightListen(*b, quiet)) {
                e.a = p.a;
                e.b = p.b;
                if (!e.trigger) im.AppendPairPoints(*a, *b, e.points);
            } else {
                e.lazy = true;
                e.rawA = a;
                e.rawB = b;
                if (!e.trigger) im.lazyStays = &stays;
            }
        }
        ++it;
    }

    im.endedSerials.clear();
    const std::uint64_t listenEpoch = Component::listenEpoch();
    for (auto& e : enters)
        im.Deliver(e);
    for (auto& e : stays) {
        if (e.lazy) {
            // Nobody listened when the step ended; only a component added since can change that.
            if (Component::listenEpoch() == listenEpoch) continue;
            auto found = im.pairs.find(e.key);
            if (found == im.pairs.end() || found->second.serial != e.serial) continue;
            Collider2D* a = found->second.a.get();
            Collider2D* b = found->second.b.get();
            const unsigned quiet = detail::WorldImpl::QuietBit(ContactPhase::Stay, e.trigger);
            if (!a || !b ||
                !(detail::WorldImpl::MightListen(*a, quiet) || detail::WorldImpl::MightListen(*b, quiet)))
                continue;
            // Still as the step left it unless Materialize already ran.
            if (!e.trigger && !e.materialized) im.AppendPairPoints(*a, *b, e.points);
            e.a = a;
            e.b = b;
            e.lazy = false;
        }
        im.Deliver(e);
    }
    im.lazyStays = nullptr;
    for (auto& e : exits)
        im.Deliver(e);
    im.endedSerials.clear();
    im.enters = std::move(enters);
    im.stays = std::move(stays);
    im.exits = std::move(exits);
}

std::uint64_t PhysicsWorld::StateDigest() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        h ^= std::bit_cast<std::uint32_t>(f);
        h *= 1099511628211ull;
    };
    for (Rigidbody2D* rb : impl_->bodies) {
        b2Body* b = detail::BodyOf(*rb);
        if (!b) continue;
        mix(b->GetPosition().x);
        mix(b->GetPosition().y);
        mix(b->GetAngle());
        mix(b->GetLinearVelocity().x);
        mix(b->GetLinearVelocity().y);
        mix(b->GetAngularVelocity());
    }
    return h;
}

}  // namespace engine
