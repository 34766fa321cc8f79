/*
 * Answers point, circle and ray queries across the physics worlds of all loaded scenes, and holds
 * the gravity and layer-ignore table they share. Overlap queries flush each world, let Box2D
 * gather candidates by bounding box, then test the exact shape in a callback. Ray casts begin with
 * a point query at the origin and afterwards keep the nearest hit over all worlds.
 */
#include "engine/physics/Physics2D.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/detail/WorldImpl.hpp"

namespace engine {

using detail::ColliderOf;
using detail::FromB2;
using detail::ToB2;

namespace {

Vec2 g_gravity{0, -9.81f};
std::array<std::uint32_t, 32> g_ignore{};  // bit b of entry a: layers a and b do not collide

// Casts longer than this are cut: Box2D's tree ray cast needs a finite segment.
constexpr float kMaxCast = 1e5f;

// The range check comes first because shifting a 32-bit mask by a negative amount or by 32 and
// more is undefined.
bool InMask(const Collider2D& c, std::uint32_t mask) {
    const int l = c.gameObject().layer();
    return l >= 0 && l < 32 && ((mask >> l) & 1u);
}

template <class Fn>
void ForEachWorld(Fn&& fn) {
    // Looks worlds up without creating them, so scenes that have none are skipped.
    SceneManager::ForEachLoadedScene([&](Scene& s) {
        if (auto* w = s.FindExt<PhysicsWorld>()) fn(*w);
    });
}

class PointCollector : public b2QueryCallback {
public:
    PointCollector(b2Vec2 p, std::uint32_t mask, std::vector<Collider2D*>& out)
        : p_(p), mask_(mask), out_(out) {}
    // A collider may own several fixtures, such as the pieces of a polygon, so it is added only if
    // not yet listed. Chains have no interior and Box2D's TestPoint is false for them, so edge
    // colliders are not found by point.
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (c && InMask(*c, mask_) && f->TestPoint(p_) &&
            std::find(out_.begin(), out_.end(), c) == out_.end())
            out_.push_back(c);
        // True keeps the query going; false would end it at this fixture.
        return true;
    }

private:
    b2Vec2 p_;
    std::uint32_t mask_;
    std::vector<Collider2D*>& out_;
};

class CircleCollector : public b2QueryCallback {
public:
    CircleCollector(b2Vec2 center, float radius, std::uint32_t mask, std::vector<Collider2D*>& out)
        : mask_(mask), out_(out) {
        circle_.m_p = center;
        circle_.m_radius = radius;
        // The centre is already in world space, so the circle needs no transform of its own.
        xf_.SetIdentity();
    }
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !InMask(*c, mask_) || std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
        const b2Shape* s = f->GetShape();
        // A chain has one child per segment, and each must be tested; the first overlap settles
        // the collider.
        for (int32 i = 0; i < s->GetChildCount(); ++i)
            if (b2TestOverlap(&circle_, 0, s, i, xf_, f->GetBody()->GetTransform())) {
                out_.push_back(c);
                break;
            }
        return true;
    }

private:
    b2CircleShape circle_;
    b2Transform xf_;
    std::uint32_t mask_;
    std::vector<Collider2D*>& out_;
};

class NearestRay : public b2RayCastCallback {
public:
    explicit NearestRay(std::uint32_t mask) : mask_(mask) {}
    // Box2D reports fixtures in no particular order, and the return value steers the rest of the
    // cast. Returning 0.6 clips the ray there, so a fixture at 0.8 is no longer reported.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !InMask(*c, mask_)) return -1.f;  // skip and go on
        if (fraction < best) {
            best = fraction;
            hit = c;
            this->point = FromB2(point);
            this->normal = FromB2(normal);
        }
        return fraction;  // only nearer hits from now on
    }
    // Above the largest possible fraction of 1, so the first accepted hit wins, even one at the
    // very end of the ray.
    float best = 2.f;
    Collider2D* hit = nullptr;
    Vec2 point, normal;

private:
    std::uint32_t mask_;
};

}  // namespace

Vec2 Physics2D::gravity() {
    return g_gravity;
}

void Physics2D::SetGravity(Vec2 g) {
    // Stored as well as pushed, because gravity() reads this copy and not a world.
    g_gravity = g;
    ForEachWorld([&](PhysicsWorld& w) { w.SetGravity(g); });
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, std::uint32_t layerMask) {
    std::vector<Collider2D*> out;
    ForEachWorld([&](PhysicsWorld& w) {
        // Applies pending changes first, so the query sees the current fixtures.
        w.Flush();
        PointCollector cb(ToB2(point), layerMask, out);
        b2AABB box;
        // The small margin only widens the candidate search; TestPoint still decides on the exact
        // point.
        box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
        detail::ImplOf(w).world.QueryAABB(&cb, box);
    });
    return out;
}

// Gives the first collider found, in scene and tree order, which need not be the nearest or
// topmost.
Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask) {
    std::vector<Collider2D*> out;
    // Without a positive radius this becomes a point test, which then follows the point query's
    // rules.
    if (radius <= 0) return OverlapPointAll(center, layerMask);
    ForEachWorld([&](PhysicsWorld& w) {
        w.Flush();
        CircleCollector cb(ToB2(center), radius, layerMask, out);
        b2AABB box;
        box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
        box.upperBound = ToB2(center) + b2Vec2(radius, radius);
        detail::ImplOf(w).world.QueryAABB(&cb, box);
    });
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

// Returns the nearest hit, or a default result when nothing is struck. The origin test runs first
// and covers every world, so it also does the flushing that the cast below relies on; dropping it
// would let rays meet outdated fixtures.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    RaycastHit2D out;
    const Vec2 dir = direction.Normalized();
    // A ray starting inside a collider hits it where it starts.
    if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
        out.collider = inside;
        out.rigidbody = inside->attachedRigidbody();
        out.point = origin;
        out.normal = -dir;
        return out;
    }
    // An infinite distance becomes 1e5 here. The negated comparison below also turns away a NaN
    // length, which a plain len <= 1e-6f would let through.
    const float len = std::min(distance, kMaxCast);
    // Box2D needs a segment of some length; shorter casts were answered by the origin test.
    if (dir == Vec2{} || !(len > 1e-6f)) return out;
    const Vec2 end = origin + dir * len;
    // Just beyond the cast, so a hit exactly at its end still counts.
    float bestDist = len + 1;
    ForEachWorld([&](PhysicsWorld& w) {
        // A fresh callback for each world: fractions start over, and the distance comparison picks
        // the winner between worlds.
        NearestRay cb(layerMask);
        detail::ImplOf(w).world.RayCast(&cb, ToB2(origin), ToB2(end));
        if (cb.hit && cb.best * len < bestDist) {
            bestDist = cb.best * len;
            out.collider = cb.hit;
            out.rigidbody = cb.hit->attachedRigidbody();
            out.point = cb.point;
            out.normal = cb.normal;
            out.distance = bestDist;
            out.fraction = cb.best;
        }
    });
    // Box2D's fraction refers to the shortened segment. For a distance of 200000 cut to 100000, a
    // hit at 50000 comes back as 0.5 and is restated as 0.25. With an infinite distance it stays
    // relative to the cut length.
    if (out && std::isfinite(distance) && distance > 0) out.fraction = out.distance / distance;
    return out;
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, std::uint32_t layerMask) {
    const float len = Vec2::Distance(start, end);
    // Equal end points give no direction, so only the origin test can produce a hit.
    if (len <= 0) return Raycast(start, {}, 0, layerMask);
    return Raycast(start, end - start, len, layerMask);
}

// Keeps the table symmetric: for layers 3 and 5 it changes bit 5 of entry 3 and bit 3 of entry 5,
// so either order of arguments reads the same. Layers outside 0 to 31 are ignored.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    const bool was = GetIgnoreLayerCollision(a, b);
    if (ignore) {
        g_ignore[a] |= 1u << b;
        g_ignore[b] |= 1u << a;
    } else {
        g_ignore[a] &= ~(1u << b);
        g_ignore[b] &= ~(1u << a);
    }
    // Refiltering makes Box2D re-examine contacts, so it is skipped when the setting did not
    // change.
    if (was == ignore) return;
    // Box2D filters contacts when they are made; ask it to look again at fixtures on these layers.
    ForEachWorld([&](PhysicsWorld& w) {
        for (Collider2D* c : detail::ImplOf(w).colliders) {
            const int l = c->gameObject().layer();
            if (l == a || l == b)
                for (b2Fixture* f : detail::FixturesOf(*c))
                    f->Refilter();
        }
    });
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (g_ignore[a] >> b) & 1u;
}

// Goes through IgnoreLayerCollision rather than zeroing the table, so existing fixtures are
// refiltered too. Clearing (a, b) also clears (b, a), so each pair is handled once.
void Physics2D::ResetLayerCollisions() {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (GetIgnoreLayerCollision(a, b)) IgnoreLayerCollision(a, b, false);
}

}  // namespace engine
