#pragma once
#include <memory>
#include <vector>

#include "engine/render/ColorTarget.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Texture;

enum class LineTextureMode { Stretch, Tile };

// A strip through `positions` (world space, or the object's space when useWorldSpace is off), its
// width going from startWidth to endWidth along the line. The texture is stretched over the whole
// line or, in Tile mode, repeated `tilesPerUnit` times per world unit along x, or taken from `material`.
class LineRenderer : public Renderer, public ColorTarget {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    std::shared_ptr<Texture> texture;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tilesPerUnit = 1.f;
    // When set, the line is drawn with the material's texture, repeated mainTextureScale.x times over
    // its whole length (texture, textureMode and tilesPerUnit are then not used).
    std::shared_ptr<Material> material;

    void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
    int positionCount() const { return static_cast<int>(positions.size()); }

    // The colour target is the start colour; setting it tints both ends.
    Color color() const override { return startColor; }
    void SetColor(Color c) override { startColor = endColor = c; }

    void Draw(DrawList& out) override;
    Rect Bounds() const override;

private:
    std::vector<Vec2> WorldPoints() const;
};

}  // namespace engine
