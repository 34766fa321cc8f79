/*
 * Turns a line's points into a textured strip for the draw list. Draw and Bounds both start from
 * WorldPoints and StyleOf, so the culling box follows the same points and widths as the picture.
 */
#include "engine/render/LineRenderer.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/detail/Strip.hpp"

namespace engine {

namespace {
detail::StripStyle StyleOf(const LineRenderer& l) {
    return {l.startWidth,  l.endWidth, l.startColor, l.endColor, l.textureMode == LineTextureMode::Tile,
            l.tilesPerUnit};
}
}  // namespace

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> pts;
    pts.reserve(positions.size());
    Affine2 m = transform().localToWorld();
    for (Vec3 p : positions)
        pts.push_back(useWorldSpace ? p.xy() : m.Point(p.xy()));
    return pts;
}

void LineRenderer::Draw(DrawList& out) {
    std::vector<Vec2> pts = WorldPoints();
    if (material) {
        float total = 0;
        for (std::size_t i = 1; i < pts.size(); ++i)
            total += Vec2::Distance(pts[i - 1], pts[i]);
        detail::StripStyle s = StyleOf(*this);
        s.tile = true;
        s.tilesPerUnit = total > 0 ? material->mainTextureScale.x / total : 0;
        const Texture* tex = material->mainTexture ? material->mainTexture.get() : Texture::White();
        detail::AddStrip(out, tex, pts, s);
        return;
    }
    detail::AddStrip(out, texture ? texture.get() : Texture::White(), pts, StyleOf(*this));
}

Rect LineRenderer::Bounds() const {
    return detail::StripBounds(WorldPoints(), StyleOf(*this));
}

}  // namespace engine
