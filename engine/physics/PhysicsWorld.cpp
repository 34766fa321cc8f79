#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <bit>
#include <map>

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

void PhysicsWorld::Flush() {
    auto& im = *impl_;
    // Components whose object moved to another scene move to that scene's world.
    {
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
    {
        std::vector<Ref<Collider2D>> list(im.colliders.begin(), im.colliders.end());
        for (auto& r : list)
            if (Collider2D* c = r.get()) c->Refresh();
    }
    {
        std::vector<Ref<Joint2D>> list(im.joints.begin(), im.joints.end());
        for (auto& r : list)
            if (Joint2D* j = r.get()) j->Refresh();
    }
    im.DeliverRemovedExits();
}

void PhysicsWorld::Step(float dt_sec) {
    auto& im = *impl_;
    Flush();
    ++steps_;
    im.recorded.clear();
    im.stepping = true;
    im.world.Step(dt_sec, 8, 3);
    im.UpdateSensorOverlaps();
    im.stepping = false;

    // Transforms follow bodies, parents before children so a child's world pose is final.
    {
        std::vector<std::pair<int, Rigidbody2D*>> order;
        order.reserve(im.bodies.size());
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
    // switch, and a stay for every pair that was already touching (sleeping bodies included).
    std::vector<ContactEvent> enters, stays, exits;
    for (auto& e : im.recorded)
        (e.phase == ContactPhase::Enter ? enters : exits).push_back(std::move(e));
    im.recorded.clear();
    std::map<detail::PairKey, std::size_t> stayIndex;
    for (auto it = im.pairs.begin(); it != im.pairs.end();) {
        auto& p = it->second;
        if (p.touching == 0) {
            exits.push_back({ContactPhase::Exit, it->first, p.serial, p.a, p.b, p.trigger, {}, {}, {}});
            it = im.pairs.erase(it);
            continue;
        }
        if (!p.a || !p.b) {
            it = im.pairs.erase(it);
            continue;
        }
        if (p.enteredStep < steps_) {
            Vec2 va = detail::BodyOf(*p.a) ? FromB2(detail::BodyOf(*p.a)->GetLinearVelocity()) : Vec2{};
            Vec2 vb = detail::BodyOf(*p.b) ? FromB2(detail::BodyOf(*p.b)->GetLinearVelocity()) : Vec2{};
            stayIndex[it->first] = stays.size();
            stays.push_back({ContactPhase::Stay, it->first, p.serial, p.a, p.b, p.trigger, va, vb, {}});
        }
        ++it;
    }
    for (b2Contact* c = im.world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || c->IsEnabled() == false) continue;
        Collider2D* x = detail::ColliderOf(c->GetFixtureA());
        Collider2D* y = detail::ColliderOf(c->GetFixtureB());
        if (!x || !y) continue;
        auto a = x->InstanceId(), b = y->InstanceId();
        auto found = stayIndex.find(a < b ? detail::PairKey{a, b} : detail::PairKey{b, a});
        if (found == stayIndex.end()) continue;
        ContactEvent& e = stays[found->second];
        if (e.trigger) continue;
        auto pts = im.PointsOf(c, *e.a);
        e.points.insert(e.points.end(), pts.begin(), pts.end());
    }

    im.endedSerials.clear();
    for (auto& e : enters)
        im.Deliver(e);
    for (auto& e : stays)
        im.Deliver(e);
    for (auto& e : exits)
        im.Deliver(e);
    im.endedSerials.clear();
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
