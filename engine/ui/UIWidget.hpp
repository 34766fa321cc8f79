#pragma once
#include "engine/render/ColorTarget.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class UIPanel;

// Base of everything drawn by the UI camera: a rectangle of `width` x `height` pixels around the
// `pivot` (0..1 from the bottom-left), tinted by colour and alpha. Widgets draw in their panel's depth,
// then their own `depth` (larger on top); a clipping panel cuts them to its region.
class UIWidget : public Renderer, public ColorTarget {
public:
    int depth = 0;
    float width = 100, height = 100;
    Vec2 pivot{0.5f, 0.5f};

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    // Colour with the panels' alpha applied.
    Color finalColor() const;
    UIPanel* panel() const;
    // The widget's rectangle in its own space (pixels) and in the world.
    Rect localRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }
    Rect Bounds() const override;

protected:
    // World bounds of a rectangle in the widget's space.
    Rect BoundsOf(Rect local) const;
    // Adds a quad over `local` (a rectangle in the widget's space) with the given texture coordinates.
    void AddRect(DrawList& out, const class Texture* tex, Rect local, const Vec2 uv[4], Color c) const;

private:
    Color color_ = Color::White();
};

}  // namespace engine
