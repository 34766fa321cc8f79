/*
 * Simulates a water surface as a row of spring-driven nodes and floats bodies in it. Rebuild lays
 * out the nodes, the mesh, the outline collider and one WaterDetector per segment; FixedUpdate
 * then picks the nodes near the camera, adds idle waves, moves the springs, updates the mesh and
 * applies buoyancy. Detectors pass crossings to Splash, which kicks the nearest node. The per-node
 * arrays share one length, and a nodeCount_ of 0 stops the surface. bodies_, floaters_ and
 * overlaps_ are parallel lists, so entries are added and erased in all three together.
 */
#include "scenery/Water.hpp"

#include <algorithm>
#include <cmath>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/Core.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "scenery/SceneryAudio.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kSpreadPasses = 8;
constexpr int kPinnedNodes = 6;
constexpr int kWarmUpSteps = 60;

// Nearest whole number, halves to even.
int Nearest(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// The depth of an ellipse below its top at `u` of its half width `a`, never NaN at the ends.
float EllipseDepth(float h, float u, float a) {
    // For h = 3, a = 5 and u = 4, k is 2.4 and the depth 1.8. At the ends rounding can lift k just
    // above h, which the max below catches before the square root.
    const float k = a != 0 ? h * u / a : 0;
    return std::sqrt(std::max(0.f, h * h - k * k));
}

}  // namespace

Vec2 FloatingObject::GetWorldCenter() const {
    return transform().TransformPoint(Vec3(_Center, 0)).xy();
}

// Nodes are spaced evenly in local space, both ends included: width 10 with 5 segments gives -5,
// -3, -1, 1, 3, 5. _EdgeCount must not be 0.
float Water::NodeX(int i) const {
    return -_Size.x / 2 + _Size.x * static_cast<float>(i) / static_cast<float>(_EdgeCount);
}

engine::MeshRenderer* Water::SurfaceRenderer() const {
    return GetComponent<engine::MeshRenderer>();
}

void Water::Warn(const char* what) const {
    engine::Log::Warning("Water " + gameObject().name() + ": " + what);
}

void Water::BuildMaterial() {
    auto& r = gameObject().GetOrAddComponent<engine::MeshRenderer>();
    r.texture = nullptr;
    r.SetColor(_Color);
}

void Water::RemoveTriggerChildren() {
    auto& t = transform();
    // Destroyed at once, so the same position is examined again after a removal.
    for (int i = 0; i < t.childCount();) {
        GameObject& child = t.GetChild(i)->gameObject();
        // Matching by name also finds detectors that triggers_ does not list, so a rebuild cannot
        // leave a second set behind.
        if (child.name() == "Trigger")
            engine::DestroyImmediate(child);
        else
            ++i;
    }
    triggers_.clear();
}

void Water::SetWindow() {
    const int n = nodeCount_;
    nodeSpacing_ = NodeX(1) - NodeX(0);
    // The camera may stand half an active window beyond either end before the surface stops. With
    // nodes from -5 to 5, a spacing of 0.1 and 40 active nodes, the range is -7 to 7.
    windowMin_ = NodeX(0) - nodeSpacing_ * static_cast<float>(_MaxActiveNodes) * 0.5f;
    windowMax_ = NodeX(n - 1) + nodeSpacing_ * static_cast<float>(_MaxActiveNodes) * 0.5f;
    activeStart_ = 0;
    activeEnd_ = n;
}

void Water::Rebuild() {
    BuildMaterial();
    RemoveTriggerChildren();
    auto* cam = engine::Camera::main();
    camTs_ = cam ? &cam->gameObject() : nullptr;
    if (_EdgeCount < 1) {
        // One node has no segment to draw or to cross: the water stays still and empty.
        Warn("needs at least one surface segment");
        // With no nodes, FixedUpdate and Splash return at once.
        nodeCount_ = 0;
        _NodeXs.clear();
        SurfaceRenderer()->mesh->Clear();
        return;
    }
    const int E = _EdgeCount, n = E + 1;
    const float W = _Size.x, H = _Size.y;
    nodeCount_ = n;
    forces_.assign(static_cast<std::size_t>(n), 0.f);
    _NodeXs.assign(n, 0.f);
    _NodeYs.assign(n, 0.f);
    _Velocities.assign(n, 0.f);
    _Accelerations.assign(n, 0.f);
    _Tops.assign(n, 0.f);
    _Bottoms.assign(n, 0.f);
    for (int i = 0; i < n; ++i)
        _NodeXs[i] = NodeX(i);
    // Needed before the warm-up below, which moves the nodes between activeStart_ and activeEnd_;
    // here that is all of them.
    SetWindow();

    auto& box = gameObject().GetOrAddComponent<engine::BoxCollider2D>();
    box.SetTrigger(true);
    auto& poly = gameObject().GetOrAddComponent<engine::PolygonCollider2D>();
    poly.SetTrigger(true);
    // Only the shape's own outline takes part: the other trigger is switched off rather than left at
    // its default unit size in the middle of the water.
    box.SetEnabled(_Shape != WaterShape::TopEllipse);
    poly.SetEnabled(_Shape == WaterShape::TopEllipse);
    _ColliderPoints.clear();
    for (int i = 0; i < n; ++i) {
        const float x = _NodeXs[i];
        float top = 0, bottom = 0;
        switch (_Shape) {
            case WaterShape::Rectangle:
                top = H / 2;
                bottom = -H / 2;
                break;
            case WaterShape::BottomEllipse:
                top = H / 2;
                // The surface is flat and the bed curved. For W = 10, H = 4 and x = 3 the depth is
                // 3.2 and the bottom -1.2; at both ends the depth is 0.
                bottom = H / 2 - EllipseDepth(H, x, W / 2);
                break;
            case WaterShape::RightHalfBottomEllipse:
                top = H / 2;
                // The offset runs from 0 to W, so the water is deepest at the left edge and runs
                // out at the right. The left half below uses -W to 0 for the mirror image.
                bottom = H / 2 - EllipseDepth(H, W * static_cast<float>(i) / static_cast<float>(E), W);
                break;
            case WaterShape::LeftHalfBottomEllipse:
                top = H / 2;
                bottom = H / 2 - EllipseDepth(H, W * static_cast<float>(i) / static_cast<float>(E) - W, W);
                break;
            case WaterShape::TopEllipse:
                top = -H / 2 + EllipseDepth(H, x, W / 2);
                bottom = -H / 2;
                break;
        }
        _Tops[i] = top;
        _Bottoms[i] = bottom;
        _NodeYs[i] = top;
        // The arc begins and ends at -H/2, so the straight line that closes the polygon is the
        // flat bottom.
        if (_Shape == WaterShape::TopEllipse) _ColliderPoints.push_back({x, top});
    }
    switch (_Shape) {
        case WaterShape::TopEllipse:
            poly.SetPoints(_ColliderPoints);
            break;
        case WaterShape::Rectangle:
        case WaterShape::BottomEllipse:
        case WaterShape::RightHalfBottomEllipse:
        case WaterShape::LeftHalfBottomEllipse:
            box.SetSize({W, H});
            box.SetOffset({0, 0});
            break;
    }

    auto& mesh = *SurfaceRenderer()->mesh;
    mesh.Clear();
    _Vectors.assign(static_cast<std::size_t>(2 * n), Vec3{});
    mesh.uv.resize(static_cast<std::size_t>(2 * n));
    for (int i = 0; i < n; ++i) {
        // Even vertices lie on the bed and odd ones on the surface. UpdateMesh and the triangle
        // indices depend on this layout.
        _Vectors[2 * i] = {_NodeXs[i], _Bottoms[i], 0};
        _Vectors[2 * i + 1] = {_NodeXs[i], _NodeYs[i], 0};
        const float u = static_cast<float>(i) / static_cast<float>(E);
        mesh.uv[2 * i] = {u, 0};
        mesh.uv[2 * i + 1] = {u, 1};
    }
    // Two triangles per segment, wound the same way: the first segment uses 0, 1, 2 and 2, 1, 3.
    for (int e = 0; e < E; ++e)
        for (int v : {2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 2, 2 * e + 1, 2 * e + 3})
            mesh.triangles.push_back(v);

    for (int e = 0; e < E; ++e) {
        auto& t = GameObject::Create("Trigger", &gameObject().scene());
        t.SetLayer(gameObject().layer());
        t.transform().SetParent(&transform(), false);
        // Each box is one unit high with its upper side at the resting surface of the segment's
        // left node. The scale stretches the unit box to the segment's width, so neighbouring
        // boxes meet without gaps.
        t.transform().SetLocalPosition(
            {-W / 2 + W * (static_cast<float>(e) + 0.5f) / static_cast<float>(E), _Tops[e] - 0.5f, 0});
        t.transform().SetLocalScale({W / static_cast<float>(E), 1, 1});
        t.AddComponent<engine::BoxCollider2D>().SetTrigger(true);
        t.AddComponent<WaterDetector>().WaterRef = this;
        triggers_.push_back(&t);
    }
    mesh.vertices = _Vectors;

    // Runs the idle waves ahead, so the surface is already moving when it first shows. The same
    // limit of ten nodes per wave applies in UpdateIdleWaves.
    if (_IdleWaveNum * 10 <= n) {
        for (int k = 0; k < kWarmUpSteps; ++k) {
            UpdateIdleWaves();
            SimulateSprings();
            UpdateMesh();
        }
        // Splash ignores water of this type, so its detectors would have nothing to report to.
        if (_Type == WaterType::Animation) RemoveTriggerChildren();
    }
}

void Water::InitSurface() {
    // Read once here, so a later change of gravity does not reach the buoyancy until this runs
    // again.
    gravityAbs_ = std::abs(engine::Physics2D::gravity().y);
    const int n = _EdgeCount + 1;
    // The simulation indexes these arrays without further checks, so one wrong length is enough to
    // keep the surface switched off.
    if (_EdgeCount < 1 || static_cast<int>(_NodeXs.size()) != n || static_cast<int>(_NodeYs.size()) != n ||
        static_cast<int>(_Tops.size()) != n || static_cast<int>(_Bottoms.size()) != n ||
        static_cast<int>(_Velocities.size()) != n || static_cast<int>(_Accelerations.size()) != n ||
        static_cast<int>(_Vectors.size()) != 2 * n) {
        // Not built yet (the builder calls Rebuild next) or built for another edge count.
        nodeCount_ = 0;
        return;
    }
    nodeCount_ = n;
    forces_.assign(static_cast<std::size_t>(n), 0.f);
    auto* cam = engine::Camera::main();
    camTs_ = cam ? &cam->gameObject() : nullptr;
    SetWindow();
}

void Water::Awake() {
    InitSurface();
}

void Water::FixedUpdate() {
    if (nodeCount_ < 2) return;
    UpdateActiveWindow();
    UpdateIdleWaves();
    if (activeStart_ < activeEnd_) {
        SimulateSprings();
        UpdateMesh();
    }
    // Runs whether or not the camera is near, so floating bodies do not sink while out of view.
    if (_UsePhysics && _Type == WaterType::Interaction) ApplyBuoyancy();
}

void Water::UpdateActiveWindow() {
    const int n = nodeCount_;
    GameObject* cam = camTs_.get();
    if (!cam) {
        activeStart_ = 0;
        activeEnd_ = n;
        return;
    }
    const float c = transform().InverseTransformPoint(cam->transform().position()).x;
    if (c < windowMin_ || c > windowMax_) {
        // An empty range makes FixedUpdate skip the springs and the mesh; the idle wave position
        // still advances.
        activeStart_ = activeEnd_ = 0;
        return;
    }
    if (n < _MaxActiveNodes) {
        activeStart_ = 0;
        activeEnd_ = n;
        return;
    }
    const float half = static_cast<float>(_MaxActiveNodes) * nodeSpacing_ * 0.5f;
    const float x0 = NodeX(0);
    // With 101 nodes from x = -5, a spacing of 0.1 and 40 active nodes, a camera at local x 0
    // gives nodes 30 to 69. At -4 the start is clamped to 0 and the end is 30, which is itself
    // excluded.
    activeStart_ = std::clamp(Nearest((c - half - x0) / nodeSpacing_), 0, n);
    activeEnd_ = std::clamp(Nearest((c + half - x0) / nodeSpacing_), 0, n);
}

void Water::UpdateIdleWaves() {
    const int n = nodeCount_;
    if (_IdleWaveNum < 1 || _IdleWaveNum * 10 > n || _IdleWaveForce <= 0) return;
    std::fill(forces_.begin(), forces_.end(), 0.f);
    // Each wave owns a stretch of s nodes, and one shared position sweeps all stretches together.
    // With 100 nodes and 4 waves, s is 25 and the position runs from 0 to 24, so the highest index
    // is 24 + 75 = 99.
    const int s = n / _IdleWaveNum;
    const float end = static_cast<float>(s - 1);
    const float stepTo = engine::Time::fixedDeltaTime() * _IdleWavesSpeed;
    idlePos_ = idlePos_ + std::clamp(end - idlePos_, -stepTo, stepTo);
    const int k = static_cast<int>(idlePos_);
    // A node is pushed once, on the step the position reaches it; pushing on every step would make
    // slow waves stronger. The minus sign cancels the one in SimulateSprings, so the push is
    // upward.
    if (k != idleLast_) {
        for (int j = 0; j < _IdleWaveNum; ++j)
            forces_[static_cast<std::size_t>(k + j * s)] -= _IdleWaveForce;
        idleLast_ = k;
    }
    if (idlePos_ >= end) idlePos_ = 0;
}

void Water::SimulateSprings() {
    const int n = nodeCount_;
    const int from = activeStart_, to = activeEnd_;
    for (int i = from; i < to; ++i) {
        // Tension pulls the node to its resting height and damping slows it. No step time enters,
        // so the constants count per physics step and a different step length changes the speed of
        // the waves. Height moves by the old velocity before the new acceleration is added.
        const float a = -(_Tension * (_NodeYs[i] - _Tops[i]) + _Damping * _Velocities[i] + forces_[i]);
        _Accelerations[i] = a;
        _NodeYs[i] += _Velocities[i];
        _Velocities[i] += a;
    }
    left_.assign(static_cast<std::size_t>(n), 0.f);
    right_.assign(static_cast<std::size_t>(n), 0.f);
    // Each pass hands part of the height differences to the neighbours. With a _Spread of 0.05, a
    // node 0.2 above its neighbour raises it by 0.01 and is lowered by 0.01 through the
    // neighbour's own difference. Heights change in a second loop, so all differences of a pass
    // come from the same state.
    for (int pass = 0; pass < kSpreadPasses; ++pass) {
        for (int i = from; i < to; ++i) {
            if (i > 0) {
                left_[i] = _Spread * (_NodeYs[i] - _NodeYs[i - 1]);
                // The neighbour outside the window is not simulated; its velocity is held at 0, or
                // it would build up and burst out when the window reaches that node. The right
                // edge does the same.
                if (i == from)
                    _Velocities[i - 1] = 0;
                else
                    _Velocities[i - 1] += left_[i];
            }
            if (i < n - 1) {
                right_[i] = _Spread * (_NodeYs[i] - _NodeYs[i + 1]);
                if (i == to - 1)
                    _Velocities[i + 1] = 0;
                else
                    _Velocities[i + 1] += right_[i];
            }
        }
        for (int i = from; i < to; ++i) {
            if (i > 0) _NodeYs[i - 1] += left_[i];
            if (i < n - 1) _NodeYs[i + 1] += right_[i];
        }
    }
}

void Water::UpdateMesh() {
    auto* r = SurfaceRenderer();
    for (int i = activeStart_; i < activeEnd_; ++i) {
        _Vectors[2 * i] = {_NodeXs[i], _Bottoms[i], 0};
        _Vectors[2 * i + 1] = {_NodeXs[i], _NodeYs[i], 0};
    }
    if (r) {
        auto& v = r->mesh->vertices;
        // A mesh of another size gets the whole array; otherwise just the active nodes are copied.
        if (v.size() != _Vectors.size())
            v = _Vectors;
        else
            std::copy(_Vectors.begin() + 2 * activeStart_, _Vectors.begin() + 2 * activeEnd_,
                      v.begin() + 2 * activeStart_);
    }
    // Comes after the copy, so the pinned heights are drawn on the next update.
    PinEdges();
}

void Water::PinEdges() {
    const int n = nodeCount_;
    for (int k = 0; k < kPinnedNodes && k < n; ++k) {
        // The end node is put back to its resting height, and the hold weakens inward: the fourth
        // node keeps half of its displacement. This calms waves at the borders.
        const float f = static_cast<float>(k) / static_cast<float>(kPinnedNodes);
        _NodeYs[k] = f * (_NodeYs[k] - _Tops[k]) + _Tops[k];
        const int j = n - 1 - k;
        _NodeYs[j] = f * (_NodeYs[j] - _Tops[j]) + _Tops[j];
    }
}

float Water::LiftFraction(float surfaceY, float boxCenterY, float boxHeight, float sinkDepth) {
    if (boxHeight <= 0) return 0;
    // The submerged share of the box, with sinkDepth letting it ride lower. Surface 2, centre 1.5,
    // height 1 and sink depth 0.2 give (2 - 1 - 0.2) / 1 = 0.8.
    return engine::Clamp01((surfaceY - (boxCenterY - boxHeight / 2) - sinkDepth) / boxHeight);
}

void Water::ApplyBuoyancy() {
    // A body or floater destroyed without its exit reaching us leaves the lists here.
    for (std::size_t k = 0; k < bodies_.size();) {
        if (!bodies_[k] || !floaters_[k]) {
            bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(k));
            floaters_.erase(floaters_.begin() + static_cast<std::ptrdiff_t>(k));
            overlaps_.erase(overlaps_.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    // The resting level is used, not the moving nodes, so waves do not rock the bodies.
    const float s = transform().TransformPoint({_Size.x / 2, _Size.y / 2, 0}).y;
    for (std::size_t k = 0; k < bodies_.size(); ++k) {
        engine::Rigidbody2D& body = *bodies_[k];
        const FloatingObject& f = *floaters_[k];
        const Vec2 c = f.GetWorldCenter();
        const float fraction = LiftFraction(s, c.y, f._Size.y, f._SinikDepth);
        const float density = f._Density != 0 ? f._Density : 1;
        // Fully submerged, a density of 1 just cancels the weight and 0.5 lifts with twice the
        // weight, so that body settles about half submerged when the sink depth is 0.
        const Vec2 lift{0, fraction * body.mass() * body.gravityScale() * gravityAbs_ / density};
        const Vec2 drag = body.velocity() * (-_Drag * body.mass());
        body.AddForce(lift + drag);
        // Turns the body back to upright the short way: 350 degrees wraps to -10 and gives a
        // positive torque.
        if (f._FixRotation) body.AddTorque(-(engine::WrapAngle180(body.rotation()) * body.mass()));
        body.AddTorque(-(body.angularVelocity() * _AngularDrag));
    }
}

void Water::PlaySound(const std::string& clip, float volume) {
    scenery::PlayChildSound(gameObject(), clip, std::min(volume, 1.f));
}

void Water::Splash(float x, Vec2 velocity) {
    // Crossings reported while the water itself is being taken down would leave drops and sounds
    // under a parent that is about to go.
    if (_Type == WaterType::Animation || gameObject().destroyPending()) return;
    const int n = nodeCount_;
    if (n < 2) return;
    const Vec2 v = velocity * 0.1f;
    // Limits the kick from fast bodies. A velocity of (0, -10) with scale 1 and maximum 10 is
    // first cut to -1, then clamped to -0.5. _MaxVelocity must not be negative, as clamp needs its
    // bounds in order.
    const float vx = std::clamp(v.x * _VelocityScale.x, -0.05f * _MaxVelocity.x, 0.05f * _MaxVelocity.x);
    const float vy = std::clamp(v.y * _VelocityScale.y, -0.05f * _MaxVelocity.y, 0.05f * _MaxVelocity.y);
    const float x0 = NodeX(0), x1 = NodeX(n - 1);
    // Written as a negation so that a NaN position is turned away too, before it is converted to
    // an index.
    if (!(x >= x0 && x <= x1)) return;
    const int i = std::clamp(Nearest((x - x0) / (x1 - x0) * static_cast<float>(n - 1)), 0, n - 1);
    // Vertical speed pushes the node the way the body moves, while sideways speed raises it in
    // either direction. The wave is made even when the random test below skips the drops.
    _Velocities[i] += vy * 0.8f + std::abs(vx) * 0.2f;
    if (_Splash.empty() || engine::Random::Value() >= _SplashRate) return;
    // Harder hits last longer: vx = 0 and vy = -0.5 give 2.5 s. The value also sets the loudness
    // and the time until the drops are destroyed.
    const float life = 2 * std::abs(vx) + 0.5f + 4 * std::abs(vy);
    auto* r = SurfaceRenderer();
    const double now = engine::Time::time();
    // One body can cross several detectors at nearly the same moment, so a random pause of 0.15 to
    // 0.3 s keeps the sounds from piling up.
    if (r && r->isVisible() && !_SplashAudio.empty() &&
        now - lastSplashTime_ > engine::Random::Range(0.15f, 0.3f)) {
        PlaySound(_SplashAudio, life * 0.5f);
        lastSplashTime_ = now;
    }
    GameObject* drops =
        engine::Templates::Instantiate(_Splash, transform(), {_NodeXs[i], _NodeYs[i] - 0.5f, 0});
    if (!drops) return;
    // Thrown up, leaning the way the body moves.
    drops->transform().SetLocalRotation(-std::clamp(vx * 45, -75.f, 75.f));
    if (auto* ps = drops->GetComponentInChildren<engine::ParticleSystem>()) {
        ps->startColor = _Color;
        const float speed = std::abs(vy * 2.5f) + 1;
        ps->startSpeed = speed * speed + 5;
        ps->startLifetime = life;
        if (r) {
            ps->sortingLayerName = r->sortingLayerName;
            ps->sortingOrder = r->sortingOrder;
        }
        ps->Play();
    }
    engine::Destroy(*drops, life);
}

void Water::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* f = other.gameObject().GetComponent<FloatingObject>();
    if (!f) return;
    // A floater with several colliders has one entry and a count of those inside, so it is not
    // lifted twice.
    for (std::size_t k = 0; k < floaters_.size(); ++k)
        if (floaters_[k] == f) {
            ++overlaps_[k];
            return;
        }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;  // nothing to lift
    // Louder for faster entries: 10 units per second gives 0.5, and PlaySound caps the volume at 1
    // from 20 upward.
    if (!_IntoWaterAudio.empty() && _Type == WaterType::Interaction && !gameObject().destroyPending())
        PlaySound(_IntoWaterAudio, 0.05f * body->velocity().Length());
    bodies_.emplace_back(body);
    floaters_.emplace_back(f);
    overlaps_.push_back(1);
}

void Water::OnTriggerExit2D(engine::Collider2D& other) {
    auto* f = other.gameObject().GetComponent<FloatingObject>();
    if (!f) return;
    // A floater that had no rigid body on entry was not listed, so its exit finds nothing and
    // changes nothing.
    for (std::size_t k = 0; k < floaters_.size(); ++k)
        if (floaters_[k] == f) {
            // Floating ends when the last of its colliders has left.
            if (--overlaps_[k] > 0) return;
            const auto at = static_cast<std::ptrdiff_t>(k);
            bodies_.erase(bodies_.begin() + at);
            floaters_.erase(floaters_.begin() + at);
            overlaps_.erase(overlaps_.begin() + at);
            return;
        }
}

void WaterDetector::Awake() {
    // The water has to be the direct parent; otherwise WaterRef stays empty and Cross does
    // nothing.
    if (auto* p = transform().parent()) WaterRef = p->gameObject().GetComponent<Water>();
}

void WaterDetector::Cross(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!WaterRef || !body) return;
    // Passes the centre of the segment rather than the body's own x, so the kick lands on one of
    // the two nodes that bound it.
    WaterRef->Splash(transform().localPosition().x, body->velocity());
}

void WaterDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    Cross(other);
}

// Leaving disturbs the surface as well: a body moving up pulls the node up with it.
void WaterDetector::OnTriggerExit2D(engine::Collider2D& other) {
    Cross(other);
}
