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
    detail::AddStrip(out, texture ? texture.get() : Texture::White(), WorldPoints(), StyleOf(*this));
}

Rect LineRenderer::Bounds() const {
    return detail::StripBounds(WorldPoints(), StyleOf(*this));
}

}  // namespace engine
