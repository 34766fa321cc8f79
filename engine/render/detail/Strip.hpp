#pragma once
// Quads along a polyline, shared by the line and trail renderers.
#include <vector>

#include "engine/render/Renderer.hpp"

namespace engine::detail {

struct StripStyle {
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::White(), endColor = Color::White();
    bool tile = false;         // repeat the texture along the line instead of stretching it once
    float tilesPerUnit = 1.f;  // repeats per world unit when tiling
};

// Adds the strip to `out`; fewer than two distinct points draw nothing.
void AddStrip(DrawList& out, const Texture* tex, const std::vector<Vec2>& pts, const StripStyle& s);
// Bounds of the points grown by half the widest width.
Rect StripBounds(const std::vector<Vec2>& pts, const StripStyle& s);

}  // namespace engine::detail
