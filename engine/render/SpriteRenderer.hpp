#pragma once
#include <memory>

#include "engine/render/ColorTarget.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// Draws a sprite as one textured quad at the object's placement, tinted by `color`. A negative scale
// mirrors it like flipX/flipY do.
class SpriteRenderer : public Renderer, public ColorTarget {
public:
    bool flipX = false;
    bool flipY = false;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    void Draw(DrawList& out) override;
    Rect Bounds() const override;

private:
    void Corners(Vec2 out[4]) const;
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
};

}  // namespace engine
