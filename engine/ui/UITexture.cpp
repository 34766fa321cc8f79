/*
 * Draws one textured quad per widget, skipping it when fully transparent.
 */
#include "engine/ui/UITexture.hpp"

#include "engine/render/Texture.hpp"

namespace engine {

void UITexture::MakePixelPerfect() {
    if (!texture) return;
    // Counts only the part shown: a 256 pixel wide texture with uvRect.w = 0.5 gives a width of
    // 128.
    width = static_cast<float>(texture->width()) * uvRect.w;
    height = static_cast<float>(texture->height()) * uvRect.h;
}

void UITexture::Draw(DrawList& out) {
    Color c = finalColor();
    if (c.a <= 0) return;
    // Texture v runs down from the top.
    Vec2 uv[4] = {{uvRect.x, 1 - uvRect.y},
                  {uvRect.x + uvRect.w, 1 - uvRect.y},
                  {uvRect.x + uvRect.w, 1 - uvRect.y - uvRect.h},
                  {uvRect.x, 1 - uvRect.y - uvRect.h}};
    // White tinted by c gives the plain rectangle.
    AddRect(out, texture ? texture.get() : Texture::White(), localRect(), uv, c);
}

}  // namespace engine
