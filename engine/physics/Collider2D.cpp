/*
 * Turns a collider's local shape into Box2D fixtures, on the body of the nearest rigidbody up the
 * parents or else on a static body of its own. Build creates the fixtures and records the
 * transform, scale and layer they were made from; Unbuild undoes it. Refresh compares those
 * records with the present state and picks the cheapest answer: nothing, a refilter, a change in
 * place through Reshape, or a full Rebuild. Property setters take the same routes, and Reshape
 * returns false when its caller has to rebuild.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

using detail::FromB2;
using detail::ShapeDesc;
using detail::ToB2;

namespace {

// Positive when b lies counter-clockwise of a, zero when they are parallel: (1, 0) and (0, 1) give
// 1.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. A unit
// square gives 1 or -1, and fewer than three points give 0.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p) {
    // Counter-clockwise input: every turn is a left turn.
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // Points on a straight line give 0 and are allowed.
        if (Cross(b - a, c - b) < 0) return false;
    }
    return true;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple counter-clockwise outline.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> p) {
    std::vector<std::array<Vec2, 3>> out;
    std::size_t guard = 0;
    // Each pass cuts off one corner, so a simple outline of n points ends as n - 2 triangles: a
    // pentagon loses two corners here and the last three points form the third triangle.
    while (p.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const std::size_t n = p.size();
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // A reflex or straight corner can't be an ear.
            if (Cross(b - a, c - b) <= 0) continue;
            bool ear = true;
            for (std::size_t j = 0; j < n && ear; ++j) {
                // The ear's own corners lie on its border, which InTriangle counts as inside, so
                // testing them would reject every ear.
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (InTriangle(p[j], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase has shifted the indices, so the search starts again on the smaller
            // outline.
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

// Drops points closer than Box2D's weld distance to the previous one.
std::vector<Vec2> Welded(const std::vector<Vec2>& in, bool closed) {
    std::vector<Vec2> out;
    // Squared to spare a root. With Box2D's default slop of 0.005 the distance is 0.02, measured
    // from the last point kept: 0, 0.015 and 0.03 along a line keep 0 and 0.03.
    const float minSq = (4 * b2_linearSlop) * (4 * b2_linearSlop);
    for (Vec2 p : in)
        if (out.empty() || (p - out.back()).SqrLength() > minSq) out.push_back(p);
    // A closed outline also joins its last point to its first, a pair the loop doesn't compare.
    if (closed && out.size() > 1 && (out.front() - out.back()).SqrLength() <= minSq) out.pop_back();
    return out;
}

// Box2D circles can't become ellipses, so the larger axis decides: a scale of {2, 3} gives 3.
float ScaleOf(const Affine2& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

// Tolerates the rounding noise of recomputing a matrix, which would otherwise cause needless
// reshapes.
bool Near(const Affine2& x, const Affine2& y) {
    auto n = [](float a, float b) { return std::fabs(a - b) <= 1e-5f; };
    return n(x.a, y.a) && n(x.b, y.b) && n(x.c, y.c) && n(x.d, y.d) && n(x.tx, y.tx) && n(x.ty, y.ty);
}

// Box2D shapes of a collider in its body's frame. Parts too small for Box2D are left out (a shape
// scaled to nothing has no fixtures).
std::vector<std::unique_ptr<b2Shape>> MakeShapes(const ShapeDesc& sd, const Affine2& toBody) {
    std::vector<std::unique_ptr<b2Shape>> out;
    switch (sd.kind) {
        case ShapeDesc::Kind::Circle: {
            auto c = std::make_unique<b2CircleShape>();
            c->m_p = ToB2(toBody.Point(sd.center));
            c->m_radius = sd.radius * ScaleOf(toBody);
            if (c->m_radius > 0) out.push_back(std::move(c));
            break;
        }
        case ShapeDesc::Kind::Polygon: {
            std::vector<Vec2> pts;
            for (Vec2 p : sd.points)
                pts.push_back(toBody.Point(p));
            pts = Welded(pts, true);
            float area = SignedArea(pts);
            // A mirroring scale or clockwise input gives a negative area. IsConvex and Triangulate
            // both need counter-clockwise points, so the order is reversed.
            if (area < 0) {
                std::reverse(pts.begin(), pts.end());
                area = -area;
            }
            // Welding can leave too few points, and a flattened outline has no area; Box2D can't
            // make a polygon of either.
            if (pts.size() < 3 || area < 1e-6f) break;
            // A concave outline, or one with more points than Box2D allows in a polygon (8 by
            // default), becomes several triangle fixtures. A convex outline of 9 points gives 7.
            if (pts.size() <= b2_maxPolygonVertices && IsConvex(pts)) {
                auto poly = std::make_unique<b2PolygonShape>();
                std::vector<b2Vec2> v;
                for (Vec2 p : pts)
                    v.push_back(ToB2(p));
                poly->Set(v.data(), static_cast<int32>(v.size()));
                out.push_back(std::move(poly));
            } else {
                for (auto& tri : Triangulate(pts)) {
                    // The cross product is twice the triangle's area; slivers are left out because
                    // Box2D rejects degenerate polygons.
                    if (Cross(tri[1] - tri[0], tri[2] - tri[0]) < 1e-6f) continue;
                    auto poly = std::make_unique<b2PolygonShape>();
                    b2Vec2 v[3] = {ToB2(tri[0]), ToB2(tri[1]), ToB2(tri[2])};
                    poly->Set(v, 3);
                    out.push_back(std::move(poly));
                }
            }
            break;
        }
        case ShapeDesc::Kind::Chain: {
            std::vector<Vec2> pts;
            for (Vec2 p : sd.points)
                pts.push_back(toBody.Point(p));
            pts = Welded(pts, false);
            if (pts.size() < 2) break;
            std::vector<b2Vec2> v;
            for (Vec2 p : pts)
                v.push_back(ToB2(p));
            const std::size_t n = v.size();
            // Ghost vertices continue the end segments straight on.
            b2Vec2 prev = 2.f * v[0] - v[1];
            // For the two points (0, 0) and (1, 0), the ghosts are (-1, 0) and (2, 0). They let
            // Box2D treat the chain's ends as if the line went on.
            b2Vec2 next = 2.f * v[n - 1] - v[n - 2];
            auto chain = std::make_unique<b2ChainShape>();
            chain->CreateChain(v.data(), static_cast<int32>(n), prev, next);
            out.push_back(std::move(chain));
            break;
        }
    }
    return out;
}

}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    world_ = &gameObject().scene().Ext<PhysicsWorld>();
    detail::ImplOf(*world_).colliders.push_back(this);
    Build();
}

void Collider2D::OnDisable() {
    if (!world_) return;
    // Runs while the collider is still in the world's list; world_ is tested again afterwards
    // because exits may be delivered in between.
    Unbuild();
    if (world_) std::erase(detail::ImplOf(*world_).colliders, this);
}

// Starts at this object and climbs, so the nearest rigidbody wins. One without a live body is
// passed over and the search goes on above it.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body_) return rb;
    return nullptr;
}

// Null both before Build and when the collider stands on its own static body.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    return body_ ? rigidbody_ : nullptr;
}

// Expects rigidbody_ to be set already. The body's frame has position and rotation but no scale,
// so all scaling ends up in the shape's points: on a body object at (5, 0) with scale 2, local (1,
// 0) is (7, 0) in the world and (2, 0) in the body's frame.
Affine2 Collider2D::ComputeToBody(Vec2& bodyPos, float& bodyRotDeg) const {
    const Transform& bt = rigidbody_ ? rigidbody_->transform() : transform();
    bodyPos = bt.position().xy();
    bodyRotDeg = bt.rotation();
    return Affine2::TRS(bodyPos, bodyRotDeg, {1, 1}).Inverse() * transform().localToWorld();
}

unsigned Collider2D::PathChanges() const {
    // Local changes between this object and its body's object (the body's own moves are teleports).
    unsigned sum = 0;
    const Transform* stop = rigidbody_ ? &rigidbody_->transform() : nullptr;
    // The added 1 makes the number of objects on the path count even when their change counts are
    // 0. The sum may wrap, as it is compared for equality alone. With a static body of its own the
    // walk goes up to the root.
    for (const Transform* t = &transform(); t && t != stop; t = t->parent())
        sum += t->changeCount() * 2654435761u + 1;
    return sum;
}

void Collider2D::Build() {
    if (body_ || !world_ || !isActiveAndEnabled()) return;
    auto& im = detail::ImplOf(*world_);
    // Found before ComputeToBody and PathChanges, which both depend on it.
    rigidbody_ = FindRigidbody();
    Vec2 bodyPos;
    float bodyRot = 0;
    toBody_ = ComputeToBody(bodyPos, bodyRot);
    if (rigidbody_) {
        body_ = rigidbody_->body_;
        ownBody_ = false;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(bodyPos);
        def.angle = bodyRot * kDeg2Rad;
        body_ = im.world.CreateBody(&def);
        ownBody_ = true;
        ownPose_ = bodyPos;
        ownRot_ = bodyRot;
    }
    // These records, with toBody_, are what Refresh and Settled later compare against.
    pathChanges_ = PathChanges();
    scaleBuilt_ = (rigidbody_ ? rigidbody_->transform() : transform()).localScale();
    layerBuilt_ = gameObject().layer();

    b2FixtureDef fd;
    fd.friction = friction();
    fd.restitution = bounciness();
    fd.density = trigger_ ? 0.f : density_;  // triggers add no mass
    fd.isSensor = trigger_;
    // Leads from a fixture back to its collider, so the fixtures must be gone before the collider
    // is.
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    auto add = [&](const b2Shape& shape) {
        // CreateFixture clones the shape, so the local one may be dropped afterwards.
        fd.shape = &shape;
        fixtures_.push_back(body_->CreateFixture(&fd));
    };

    const ShapeDesc sd = Shape();
    // Tests the local outline, so a collider merely scaled down to nothing causes no warning.
    if (sd.kind == ShapeDesc::Kind::Polygon && std::fabs(SignedArea(sd.points)) < 1e-6f)
        Log::Warning("Collider on \"" + gameObject().name() + "\" has no area");
    for (auto& shape : MakeShapes(sd, toBody_))
        add(*shape);
    dirty_ = false;
    MarkRefreshed();
    // Comes after the last fixture so that the mass takes in all of them.
    if (rigidbody_) rigidbody_->ApplyMass();
}

// Stamps the moment of the last update; Settled compares transform stamps and the world's body
// epoch with it.
void Collider2D::MarkRefreshed() {
    refreshed_ = Transform::clock();
    bodyEpoch_ = world_ ? detail::ImplOf(*world_).bodyEpoch : 0;
}

// Answers from a cached mask with one bit for each kind of contact some component on this object
// hears. The mask is rebuilt when the global listen epoch has moved, so repeated questions don't
// scan the components.
bool Collider2D::MayHear(unsigned quietBit) const {
    if (hearsEpoch_ != Component::listenEpoch()) {
        hearsEpoch_ = Component::listenEpoch();
        hears_ = 0;
        for (auto& c : gameObject().components())
            for (unsigned bit = 1; bit <= Component::kQuietCollisionExit; bit <<= 1)
                if (c->HearsContact(bit)) hears_ |= bit;
    }
    return (hears_ & quietBit) != 0;
}

// A cheap test that lets Refresh return early, without searching for a rigidbody or computing a
// matrix. A changed body epoch fails it, because the nearest rigidbody may then be a different
// one.
bool Collider2D::Settled(std::uint64_t bodyEpoch) const {
    if (dirty_ || !body_ || bodyEpoch_ != bodyEpoch) return false;
    if (gameObject().layer() != layerBuilt_) return false;
    // The path Refresh looks at: up to the body's object (its own moves are the body's), or to the
    // root for a static body of its own; and the body object's scale.
    const Transform* stop = rigidbody_ ? &rigidbody_->transform() : nullptr;
    for (const Transform* t = &transform(); t && t != stop; t = t->parent())
        if (t->stamp() > refreshed_) return false;
    // The body object's moves don't matter here, but its scale does, since it is baked into the
    // shape's points.
    return !stop || stop->localScale() == scaleBuilt_;
}

void Collider2D::Unbuild(bool deliverExits) {
    if (!world_) return;
    auto& im = detail::ImplOf(*world_);
    // Done while the fixtures still exist, before they are destroyed below.
    im.DropSensorOverlaps(*this);
    if (body_) {
        for (b2Fixture* f : fixtures_)
            body_->DestroyFixture(f);
        fixtures_.clear();
        // A rigidbody's body outlives this collider and has to recompute its mass without these
        // fixtures; a body of its own goes with them.
        if (ownBody_)
            im.world.DestroyBody(body_);
        else if (rigidbody_)
            rigidbody_->ApplyMass();
    }
    body_ = nullptr;
    rigidbody_ = nullptr;
    ownBody_ = false;
    // Comes last, so a callback finds the collider already detached, with no pointers to destroyed
    // fixtures.
    if (deliverExits) im.DeliverRemovedExits();
}

void Collider2D::Rebuild() {
    if (!world_ || !isActiveAndEnabled()) return;
    Unbuild();
    Build();
}

// Swaps new geometry into the existing fixtures, which keeps their contacts. Zero shapes against
// zero fixtures also succeeds and just updates the records.
bool Collider2D::Reshape(bool keepMass) {
    if (!body_ || !world_) return false;
    Vec2 bodyPos;
    float bodyRot = 0;
    const Affine2 m = ComputeToBody(bodyPos, bodyRot);
    auto shapes = MakeShapes(Shape(), m);
    // Shapes change in place when each fixture keeps its kind; chains (whose edge count fixes their
    // broad-phase entries) and changes in the number of pieces need new fixtures.
    if (shapes.size() != fixtures_.size()) return false;
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i]->GetType() != fixtures_[i]->GetType() || shapes[i]->GetType() == b2Shape::e_chain)
            return false;
    // From here on it can't fail. The checks above changed nothing, so after a false return the
    // caller still has the old fixtures intact.
    detail::ImplOf(*world_).BeforeContactsChange();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // The fixture's own clone is overwritten by value, so the fixture pointer and its user
        // data stay the same.
        b2Shape* dst = fixtures_[i]->GetShape();
        if (dst->GetType() == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(dst) = *static_cast<b2CircleShape*>(shapes[i].get());
        else
            *static_cast<b2PolygonShape*>(dst) = *static_cast<b2PolygonShape*>(shapes[i].get());
    }
    toBody_ = m;
    pathChanges_ = PathChanges();
    scaleBuilt_ = (rigidbody_ ? rigidbody_->transform() : transform()).localScale();
    // Re-synchronise the broad-phase boxes; touching pairs stay as they are.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    MarkRefreshed();
    // Box2D doesn't update a body's mass when a shape is edited this way.
    if (rigidbody_ && !keepMass) rigidbody_->ApplyMass();
    return true;
}

// A disabled collider needs nothing now, as its next Build calls Shape() anew.
void Collider2D::ShapeChanged() {
    if (!world_ || !isActiveAndEnabled()) return;
    if (!Reshape(false)) Rebuild();
}

b2Body* detail::BodyOf(const Collider2D& c) {
    return c.body_;
}

const std::vector<b2Fixture*>& detail::FixturesOf(const Collider2D& c) {
    return c.fixtures_;
}

// Drops a fixture from the list without destroying it. When the last one goes, the collider reads
// as unbuilt and dirty, so the next Refresh builds it again; clearing ownBody_ keeps Unbuild from
// destroying the body.
void detail::ForgetFixture(Collider2D& c, b2Fixture* f) {
    std::erase(c.fixtures_, f);
    if (c.fixtures_.empty()) {
        c.body_ = nullptr;
        c.rigidbody_ = nullptr;
        c.ownBody_ = false;
        c.dirty_ = true;
    }
}

void Collider2D::ResizeCircle() {
    if (!world_ || !isActiveAndEnabled()) return;
    // The rebuild is needed, for example, when a circle grows from radius 0, where there was no
    // fixture to resize.
    if (!Reshape(true)) Rebuild();
}

void Collider2D::Refilter() {
    // Makes Box2D put existing contacts through its filter again; the fixtures and their shapes
    // stay.
    for (b2Fixture* f : fixtures_)
        f->Refilter();
    layerBuilt_ = gameObject().layer();
}

void Collider2D::Refresh() {
    if (!isActiveAndEnabled() || (world_ && Settled(detail::ImplOf(*world_).bodyEpoch))) return;
    // In-place changes can't move fixtures to another body, so a new or lost rigidbody means a
    // rebuild.
    if (dirty_ || !body_ || FindRigidbody() != rigidbody_) {
        Rebuild();
        return;
    }
    if (gameObject().layer() != layerBuilt_) Refilter();
    const Transform& bt = rigidbody_ ? rigidbody_->transform() : transform();
    if (PathChanges() != pathChanges_ || bt.localScale() != scaleBuilt_) {
        Vec2 bodyPos;
        float bodyRot = 0;
        Affine2 m = ComputeToBody(bodyPos, bodyRot);
        if (!Near(m, toBody_)) {
            if (!Reshape(false)) Rebuild();
            return;
        }
        // The path changed but the matrix didn't, as when an object with its own static body is
        // just moved. Recording the new values spares the next call the same computation.
        pathChanges_ = PathChanges();
        scaleBuilt_ = bt.localScale();
    }
    // A move from (0, 0) to (3, 0) leaves the shape alone and shifts the whole static body
    // instead.
    if (ownBody_) {
        const Vec2 p = transform().position().xy();
        const float r = transform().rotation();
        if (p != ownPose_ || r != ownRot_) {
            detail::ImplOf(*world_).Teleport(body_, ToB2(p), r * kDeg2Rad);
            ownPose_ = p;
            ownRot_ = r;
        }
    }
    MarkRefreshed();
}

void Collider2D::SetTrigger(bool on) {
    if (on == trigger_) return;
    trigger_ = on;
    // Build derives both the sensor flag and the density from trigger_, so the fixtures are made
    // anew.
    Rebuild();
}

void Collider2D::SetOffset(Vec2 o) {
    if (o == offset_) return;
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> m) {
    material_ = m;
    // Fixtures are updated in place, so touching pairs see no exit or enter.
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction());
        f->SetRestitution(bounciness());
    }
    if (!body_) return;
    // Existing contacts mixed the old values when they began.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // The list belongs to the body, which other colliders may share; their contacts are left
        // alone.
        if (detail::ColliderOf(c->GetFixtureA()) == this || detail::ColliderOf(c->GetFixtureB()) == this) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

void Collider2D::SetDensity(float d) {
    density_ = d;
    // Stored for later: a trigger's fixtures have density 0, and turning the trigger off rebuilds
    // them with this value.
    if (trigger_) return;
    for (b2Fixture* f : fixtures_)
        f->SetDensity(d);
    // Changing a fixture's density doesn't by itself change the mass of its body.
    if (rigidbody_) rigidbody_->ApplyMass();
}

// Takes a world position. Chains have no inside, so they don't contain any point, and a collider
// without fixtures gives false.
bool Collider2D::OverlapPoint(Vec2 world) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(world))) return true;
    return false;
}

Rect Collider2D::bounds() const {
    if (fixtures_.empty() || !body_) return {};
    b2AABB box{{0, 0}, {0, 0}};
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        // A chain has one child for each edge; circles and polygons have one.
        for (int32 i = 0; i < s->GetChildCount(); ++i) {
            b2AABB a;
            s->ComputeAABB(&a, body_->GetTransform(), i);
            // The first box replaces the initial zero box, which would otherwise stretch the
            // result to the origin.
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    }
    // Corner and size: a box from (1, 2) to (4, 6) gives {1, 2, 3, 4}.
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

}  // namespace engine
