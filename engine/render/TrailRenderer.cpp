/*
 * Keeps a queue of timestamped positions and rebuilds a polyline from it whenever the strip is
 * drawn or measured. LateUpdate ages points out and lays new ones, while Draw and Bounds pass the
 * same points and style on, so the box matches the strip.
 */
#include "engine/render/TrailRenderer.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/detail/Strip.hpp"

namespace engine {

void TrailRenderer::OnEnable() {
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    // Points sit in birth order, so the loop can stop at the first young one. It runs before the
    // emitting test, which lets a trail keep shrinking after emission is turned off.
    while (!points_.empty() && now - points_.front().born > time)
        points_.pop_front();
    if (!emitting || time <= 0) return;
    Vec2 p = transform().position().xy();
    if (points_.empty() || Vec2::Distance(points_.back().pos, p) >= minVertexDistance)
        points_.push_back({p, now});
}

std::vector<Vec2> TrailRenderer::Points() const {
    // Newest first, ending at the object itself.
    std::vector<Vec2> pts;
    pts.push_back(transform().position().xy());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (Vec2::Distance(pts.back(), it->pos) > 1e-5f) pts.push_back(it->pos);
    return pts;
}

void TrailRenderer::Draw(DrawList& out) {
    if (time <= 0) return;
    detail::AddStrip(out, texture ? texture.get() : Texture::White(), Points(),
                     {startWidth, endWidth, startColor, endColor, false, 1.f});
}

Rect TrailRenderer::Bounds() const {
    return detail::StripBounds(Points(), {startWidth, endWidth, startColor, endColor, false, 1.f});
}

}  // namespace engine
