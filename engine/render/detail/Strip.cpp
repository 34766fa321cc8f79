/*
 * Turns a polyline into textured triangles and computes the box around it. AddStrip first measures
 * the whole length, then walks the segments with a running distance, from which width, colour and
 * texture position follow. The taper therefore depends on distance, not on how many points there
 * are.
 */
#include "engine/render/detail/Strip.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void AddStrip(DrawList& out, const Texture* tex, const std::vector<Vec2>& pts, const StripStyle& s) {
    if (pts.size() < 2) return;
    float total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        total += Vec2::Distance(pts[i - 1], pts[i]);
    if (total <= 1e-6f) return;
    float along = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        Vec2 a = pts[i - 1], b = pts[i];
        float len = Vec2::Distance(a, b);
        // Such a short segment has no usable direction, and dividing by its length could give
        // infinities.
        if (len <= 1e-6f) continue;
        // n is d turned a quarter left: (1, 0) gives (0, 1). The left side gets v = 0 and the
        // right side v = 1.
        Vec2 d = (b - a) / len, n{-d.y, d.x};
        // Cut the segment where the tiled texture coordinate crosses a whole number, so every piece
        // maps into 0..1 of the texture (SDL does not repeat textures).
        std::vector<float> cuts{0.f};
        if (s.tile && s.tilesPerUnit > 0) {
            float u0 = along * s.tilesPerUnit, u1 = (along + len) * s.tilesPerUnit;
            // With along 0.5, len 2 and one tile per unit, u runs from 0.5 to 2.5. The cuts for k
            // = 1 and 2 fall at 0.25 and 0.75 of the segment.
            for (float k = std::floor(u0) + 1; k < u1; k += 1)
                cuts.push_back((k / s.tilesPerUnit - along) / len);
        }
        cuts.push_back(1.f);
        for (std::size_t c = 1; c < cuts.size(); ++c) {
            float t0 = cuts[c - 1], t1 = cuts[c];
            float f0 = (along + t0 * len) / total, f1 = (along + t1 * len) / total;
            Vec2 p0 = a + (b - a) * t0, p1 = a + (b - a) * t1;
            float w0 = Lerp(s.startWidth, s.endWidth, f0) * 0.5f,
                  w1 = Lerp(s.startWidth, s.endWidth, f1) * 0.5f;
            Color c0 = Color::Lerp(s.startColor, s.endColor, f0),
                  c1 = Color::Lerp(s.startColor, s.endColor, f1);
            float u0, u1;
            if (s.tile) {
                // The tile is taken from the middle of the piece, because its ends lie on whole
                // numbers where rounding could pick the neighbour. In the example above the second
                // piece has its middle at 1.5, so base is 1 and u runs from 0 to 1.
                float base = std::floor((along + (t0 + t1) * 0.5f * len) * s.tilesPerUnit);
                u0 = (along + t0 * len) * s.tilesPerUnit - base;
                u1 = (along + t1 * len) * s.tilesPerUnit - base;
            } else {
                u0 = f0;
                u1 = f1;
            }
            DrawVertex v[6] = {{p0 - n * w0, {u0, 1}, c0}, {p1 - n * w1, {u1, 1}, c1},
                               {p1 + n * w1, {u1, 0}, c1}, {p0 - n * w0, {u0, 1}, c0},
                               {p1 + n * w1, {u1, 0}, c1}, {p0 + n * w0, {u0, 0}, c0}};
            out.AddTriangles(tex, v, 6);
        }
        along += len;
    }
}

Rect StripBounds(const std::vector<Vec2>& pts, const StripStyle& s) {
    if (pts.empty()) return {};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Growing by the same amount on every side covers the strip whichever way its segments run.
    float h = std::max(s.startWidth, s.endWidth) * 0.5f;
    return {x0 - h, y0 - h, x1 - x0 + 2 * h, y1 - y0 + 2 * h};
}

}  // namespace engine::detail
