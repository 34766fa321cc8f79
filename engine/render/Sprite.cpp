/*
 * Builds sprites over texture regions and derives the quad's local rectangle and texture
 * coordinates from them.
 */
#include "engine/render/Sprite.hpp"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex, Vec2 pivot, float pixelsPerUnit) {
    Rect r{0, 0, tex ? static_cast<float>(tex->width()) : 0.f, tex ? static_cast<float>(tex->height()) : 0.f};
    // Size and name are read before the texture pointer is moved away below.
    std::string n = tex ? tex->path() : std::string();
    if (auto slash = n.rfind('/'); slash != std::string::npos) n = n.substr(slash + 1);
    return Create(std::move(tex), r, pivot, pixelsPerUnit, n);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(tex);
    s->rect = rect;
    s->pivot = pivot;
    // size() divides by this, so zero or negative values become 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    s->name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto s = Create(Texture::LoadOrPlaceholder(path));
    auto slash = path.rfind('/');
    // Named after the requested path, whichever texture came back: "art/hero.png" gives
    // "hero.png".
    s->name = slash == std::string::npos ? path : path.substr(slash + 1);
    return s;
}

Rect Sprite::localBounds() const {
    Vec2 sz = size();
    // A 200 by 100 pixel region at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2,
    // 1}.
    return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

void Sprite::Uvs(Vec2 out[4], bool flipX, bool flipY) const {
    float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.f;
    float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.f;
    float u0 = rect.x / tw, u1 = (rect.x + rect.w) / tw;
    // rect.y counts down from the top, so the larger v is the bottom edge: y 32, height 32 in a
    // 128-high texture gives 0.25 and 0.5.
    float vTop = rect.y / th, vBottom = (rect.y + rect.h) / th;
    // Flipping swaps coordinates only; the corners stay put, so the picture mirrors within its
    // rectangle, not around the pivot.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    out[0] = {u0, vBottom};
    out[1] = {u1, vBottom};
    out[2] = {u1, vTop};
    out[3] = {u0, vTop};
}

}  // namespace engine
