/*
 * Resolves a sprite name against the atlas lazily and draws the result as one quad.
 */
#include "engine/ui/UISprite.hpp"

#include "engine/render/SpriteAtlas.hpp"

namespace engine {

std::shared_ptr<Sprite> UISprite::sprite() const {
    if (!atlas) return nullptr;
    // Comparing name and atlas on each call lets callers assign the public fields directly.
    if (!cached_ || cachedName_ != spriteName || cachedAtlas_ != atlas.get()) {
        cached_ = atlas->GetSprite(spriteName);
        cachedName_ = spriteName;
        cachedAtlas_ = atlas.get();
    }
    return cached_;
}

bool UISprite::SetSpriteByName(std::string_view name) {
    // An unknown name is refused and the current sprite stays.
    if (!atlas || !atlas->Find(std::string(name))) return false;
    spriteName = std::string(name);
    return true;
}

void UISprite::SetSprite(std::shared_ptr<Sprite> s) {
    // Only the name is taken, so the sprite shown still comes from this widget's own atlas.
    if (s) spriteName = s->name;
}

void UISprite::MakePixelPerfect() {
    if (auto s = sprite()) {
        width = s->rect.w;
        height = s->rect.h;
    }
}

void UISprite::Draw(DrawList& out) {
    auto s = sprite();
    Color c = finalColor();
    if (!s || !s->texture || c.a <= 0) return;
    Vec2 uv[4];
    s->Uvs(uv);
    AddRect(out, s->texture.get(), localRect(), uv, c);
}

}  // namespace engine
