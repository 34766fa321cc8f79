#include "engine/render/MeshRenderer.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

void MeshRenderer::Draw(DrawList& out) {
    if (!mesh) return;
    const Mesh& m = *mesh;
    const Affine2 xf = transform().localToWorld();
    const int n = static_cast<int>(m.vertices.size());
    scratch_.clear();
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        int idx[3] = {m.triangles[t], m.triangles[t + 1], m.triangles[t + 2]};
        if (std::any_of(idx, idx + 3, [n](int i) { return i < 0 || i >= n; })) continue;
        for (int i : idx) {
            Vec2 uv = static_cast<std::size_t>(i) < m.uv.size() ? m.uv[i] : Vec2{};
            Color c = color_;
            if (static_cast<std::size_t>(i) < m.colors.size()) {
                const Color& vc = m.colors[i];
                c = {c.r * vc.r, c.g * vc.g, c.b * vc.b, c.a * vc.a};
            }
            scratch_.push_back({xf.Point(m.vertices[i].xy()), {uv.x, 1 - uv.y}, c});
        }
    }
    out.AddTriangles(texture ? texture.get() : Texture::White(), scratch_.data(),
                     static_cast<int>(scratch_.size()));
}

Rect MeshRenderer::Bounds() const {
    if (!mesh || mesh->vertices.empty()) {
        Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    Rect r = mesh->bounds();
    Affine2 xf = transform().localToWorld();
    Vec2 c[4] = {xf.Point({r.x, r.y}), xf.Point({r.x + r.w, r.y}), xf.Point({r.x + r.w, r.y + r.h}),
                 xf.Point({r.x, r.y + r.h})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
