#pragma once
#include <string_view>

#include <memory>
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteTarget.hpp"

#include "engine/render/ColorTarget.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// Draws a sprite as one textured quad at the object's placement, tinted by `color`. A negative scale
// mirrors it like flipX/flipY do.
class SpriteRenderer : public Renderer, public ColorTarget, public SpriteTarget {
public:
    bool flipX = false;
    bool flipY = false;
    // Where sprite-frame clips look names up; without an atlas a name is a picture's resource path.
    std::shared_ptr<SpriteAtlas> atlas;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) override { sprite_ = std::move(s); }
    bool SetSpriteByName(std::string_view name) override;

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
