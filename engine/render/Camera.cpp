/*
 * Tracks the enabled cameras and converts between world units and screen pixels. OnEnable and
 * OnDisable maintain the list that main and allCameras search. The conversions rest on
 * PixelsPerUnitAt for the scale at a distance, and the camera's rotation is undone on the way to
 * the screen and applied on the way back.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

namespace {
// Holds plain pointers without owning them, so a camera must be disabled before it is destroyed.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
std::uint64_t g_order = 0;

Vec2 Rotate(Vec2 v, float deg) {
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

void Camera::OnEnable() {
    // Numbered anew at each enable, so a camera switched off and on again sorts after others of
    // equal depth.
    order_ = ++g_order;
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Enabled())
        if (c->gameObject().CompareTag("MainCamera") && (!best || c->order_ < best->order_)) best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->order_ < b->order_;
    });
    return out;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.f;
}

float Camera::PixelsPerUnitAt(float distance) const {
    float halfH;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        // A perspective view has no scale at or behind the camera; callers take 0 as "nothing to
        // map".
        if (distance <= 0) return 0;
        halfH = distance * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    }
    // A 1080-pixel-high screen with orthographicSize 5 gives 540 / 5 = 108 pixels per unit.
    return halfH > 0 ? pixelHeight() * 0.5f / halfH : 0.f;
}

Rect Camera::ViewRectAt(float distance) const {
    float ppu = PixelsPerUnitAt(distance);
    if (ppu <= 0) return {};
    float halfW = pixelWidth() * 0.5f / ppu, halfH = pixelHeight() * 0.5f / ppu;
    Vec3 p = transform().position();
    float rot = transform().rotation();
    if (rot != 0) {
        // Bounding box of the rotated view.
        Vec2 a = Rotate({halfW, halfH}, rot), b = Rotate({halfW, -halfH}, rot);
        // The other two corners mirror these, so two are enough. Half extents 8 by 5 turned by 90
        // degrees become 5 by 8.
        float ex = std::max(std::abs(a.x), std::abs(b.x)), ey = std::max(std::abs(a.y), std::abs(b.y));
        halfW = ex;
        halfH = ey;
    }
    return {p.x - halfW, p.y - halfH, halfW * 2, halfH * 2};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 p = transform().position();
    float d = world.z - p.z;
    float ppu = PixelsPerUnitAt(d);
    Vec2 rel = Rotate(world.xy() - p.xy(), -transform().rotation());
    // For a perspective point at or behind the camera the scale is 0 and x, y land on the screen
    // centre, so check that z is positive before using them.
    return {pixelWidth() * 0.5f + rel.x * ppu, pixelHeight() * 0.5f + rel.y * ppu, d};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 p = transform().position();
    float ppu = PixelsPerUnitAt(screen.z);
    if (ppu <= 0) return {p.x, p.y, p.z + screen.z};
    Vec2 rel{(screen.x - pixelWidth() * 0.5f) / ppu, (screen.y - pixelHeight() * 0.5f) / ppu};
    Vec2 w = p.xy() + Rotate(rel, transform().rotation());
    return {w.x, w.y, p.z + screen.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    if (orthographic) {
        Vec3 o = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {o, {0, 0, 1}};
    }
    Vec3 p = transform().position();
    // Any positive distance would do, since only the direction towards this point is used.
    Vec3 far = ScreenToWorldPoint({screen.x, screen.y, 1.f});
    Vec3 d = far - p;
    float len = d.Length();
    d = len > 0 ? d / len : Vec3{0, 0, 1};
    // nearClipPlane is measured along the ray here, so off-centre origins lie slightly nearer in z
    // than the plane.
    return {p + d * nearClipPlane, d};
}

}  // namespace engine
