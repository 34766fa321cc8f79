/*
 * Works out world placement on demand by walking the parent chain, so no world value is stored
 * that could go stale. Plane position goes through 2D affine matrices, depth and rotation are
 * plain sums, and scale is a per-axis product. World setters convert to local values and end in
 * the local setters, whose Touch() advances the shared clock. That marks this transform only, not
 * its descendants, although their world placement moves too.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace {
// The sum stays unwrapped: 350 under a parent at 20 gives 370, which rotation() turns into 10 and
// sine and cosine take as it is.
float WorldRotationRaw(const Transform* t) {
    float r = 0;
    for (; t; t = t->parent())
        r += t->localRotation();
    return r;
}
float WorldZ(const Transform* t) {
    float z = 0;
    for (; t; t = t->parent())
        z += t->localPosition().z;
    return z;
}
}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    localPos_ = p;
    Touch();
}

// Each ancestor's matrix is multiplied on the left, so a point passes through this transform first
// and the root last.
Affine2 Transform::localToWorld() const {
    Affine2 m = Affine2::TRS(localPos_.xy(), localRot_, localScale_.xy());
    for (Transform* p = parent_; p; p = p->parent_)
        m = Affine2::TRS(p->localPos_.xy(), p->localRot_, p->localScale_.xy()) * m;
    return m;
}

Vec3 Transform::position() const {
    if (!parent_) return localPos_;
    Vec2 xy = parent_->localToWorld().Point(localPos_.xy());
    return {xy, WorldZ(this)};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vec2 xy = parent_->localToWorld().Inverse().Point(p.xy());
    SetLocalPosition({xy, p.z - WorldZ(parent_)});
}

void Transform::SetLocalRotation(float deg) {
    localRot_ = WrapAngle360(deg);
    Touch();
}

float Transform::rotation() const {
    return WrapAngle360(WorldRotationRaw(this));
}

// Subtracts the parents' sum and lets SetLocalRotation wrap the rest: world 10 under a parent at
// 350 gives -340, stored as 20.
void Transform::SetRotation(float deg) {
    SetLocalRotation(deg - (parent_ ? WorldRotationRaw(parent_) : 0.f));
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

Vec2 Transform::right() const {
    float r = WorldRotationRaw(this) * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
    float r = WorldRotationRaw(this) * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

void Transform::Translate(Vec3 d, Space space) {
    if (space == Space::World) {
        SetPosition(position() + d);
        return;
    }
    // The offset is turned but not scaled: at world rotation 90, (1, 0) moves one world unit along
    // +y whatever the scale.
    Vec2 w = TransformDirection(d.xy());
    SetPosition(position() + Vec3(w, d.z));
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    return {localToWorld().Point(p.xy()), WorldZ(this) + p.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return {localToWorld().Inverse().Point(p.xy()), p.z - WorldZ(this)};
}

Vec2 Transform::TransformDirection(Vec2 d) const {
    float r = WorldRotationRaw(this) * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

Vec2 Transform::InverseTransformDirection(Vec2 d) const {
    float r = -WorldRotationRaw(this) * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

Vec2 Transform::TransformVector(Vec2 v) const {
    return localToWorld().Dir(v);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && p->IsChildOf(*this)) return;  // would make a cycle
    // The world placement has to be read while parent_ still names the old parent; after the
    // switch these calls would follow the new chain.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
        Scene& target = p->gameObject().scene();
        if (&target != &gameObject().scene()) {
            auto owned = gameObject().scene().Release(gameObject());
            target.Adopt(std::move(owned));
        }
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
        // World scale over the new parent's gives the local one, so 6 under 2 becomes 3; a parent
        // axis at or near zero leaves the world value undivided.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        SetLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    }
    // Needed when worldPositionStays is false: no setter ran, yet the world placement may have
    // changed with the parent.
    Touch();
    gameObject().UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

// Descends one name per round to the first child bearing it, without going back to a later sibling
// of the same name if the rest fails. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* ch : cur->children_)
            if (ch->gameObject().name() == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = gameObject().scene().rootObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (&roots[i]->transform() == this) return static_cast<int>(i);
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Removing first makes the upper limit the last slot: with three children, SetAsLastSibling's 1 <<
// 30 is clamped to 2. Roots are left where they are.
void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    i = std::clamp(i, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + i, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

}  // namespace engine
