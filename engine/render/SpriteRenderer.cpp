/*
 * Turns the current sprite and the object's transform into one quad for drawing and into a box for
 * bounds, both through Corners.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/io/Resources.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

namespace engine {

void SpriteRenderer::Corners(Vec2 out[4]) const {
    Rect r = sprite_->localBounds();
    Affine2 m = transform().localToWorld();
    // Corners run around the rectangle from (x, y); Uvs must list its coordinates in the same
    // order.
    out[0] = m.Point({r.x, r.y});
    out[1] = m.Point({r.x + r.w, r.y});
    out[2] = m.Point({r.x + r.w, r.y + r.h});
    out[3] = m.Point({r.x, r.y + r.h});
}

void SpriteRenderer::Draw(DrawList& out) {
    if (!sprite_ || !sprite_->texture || color_.a <= 0) return;
    Vec2 c[4], uv[4];
    Corners(c);
    sprite_->Uvs(uv, flipX, flipY);
    out.AddQuad(sprite_->texture.get(), c, uv, color_);
}

Rect SpriteRenderer::Bounds() const {
    // Without a sprite the bounds shrink to a point at the object's position.
    if (!sprite_) {
        Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    Vec2 c[4];
    Corners(c);
    return Rect::Around(c, 4);
}

bool SpriteRenderer::SetSpriteByName(std::string_view name) {
    std::string n(name);
    std::shared_ptr<Sprite> s;
    if (atlas) {
        s = atlas->Find(n);
    } else if (Resources::Load<Texture>(n)) {
        s = Sprite::Load(n);
    }
    // An unknown name keeps the sprite already shown.
    if (!s) return false;
    sprite_ = std::move(s);
    return true;
}

}  // namespace engine
