#pragma once
#include <string>

#include "engine/render/ColorTarget.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextImage.hpp"

namespace engine {

// Text in the world: rendered at `fontSize` pixels and shown at `characterSize` world units per
// pixel (0.01: 100 pixels per unit, like sprites), placed around `pivot` (0..1 of the text's box).
class TextLabel : public Renderer, public ColorTarget {
public:
    std::string text;
    int fontSize = 32;
    float characterSize = 0.01f;
    float wrapWidth = 0;  // pixels; 0 does not wrap
    TextAlignment alignment = TextAlignment::Center;
    Vec2 pivot{0.5f, 0.5f};

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    // The text's size in pixels (brought up to date).
    Vec2 printedSize();
    const TextImage& image() const { return image_; }

    void Draw(DrawList& out) override;
    Rect Bounds() const override;

private:
    Rect LocalRect() const;
    Color color_ = Color::White();
    mutable TextImage image_;  // rendered lazily, also when only the bounds are asked for
};

}  // namespace engine
