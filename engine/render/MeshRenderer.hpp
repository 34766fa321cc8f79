#pragma once
#include <memory>

#include "engine/render/ColorTarget.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Texture;

// Draws a mesh at the object's placement, unlit and alpha-blended, tinted by `color` (times the
// mesh's vertex colours). Triangles with an index out of range are skipped.
class MeshRenderer : public Renderer, public ColorTarget {
public:
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::shared_ptr<Texture> texture;  // null: plain white

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    void Draw(DrawList& out) override;
    Rect Bounds() const override;

private:
    Color color_ = Color::White();
    std::vector<DrawVertex> scratch_;
};

}  // namespace engine
