/*
 * Expands an indexed mesh into a flat list of world-space, tinted triangle vertices and hands it
 * to the draw list in one call. The mesh is read afresh on each Draw, so edits to its arrays show
 * without any notice.
 */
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
            // The uv and colour arrays may be shorter than the vertex array: missing coordinates
            // become 0, 0 and missing colours leave the plain tint.
            Vec2 uv = static_cast<std::size_t>(i) < m.uv.size() ? m.uv[i] : Vec2{};
            Color c = color_;
            if (static_cast<std::size_t>(i) < m.colors.size()) {
                const Color& vc = m.colors[i];
                c = {c.r * vc.r, c.g * vc.g, c.b * vc.b, c.a * vc.a};
            }
            // Mesh v runs up from the bottom and draw vertices count it from the top, so v 0.25
            // becomes 0.75.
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
    return transform().localToWorld().Bounds(mesh->bounds());
}

}  // namespace engine
