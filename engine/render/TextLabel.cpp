/*
 * Shows a TextImage as a quad in the world, bringing the image up to date before its size or
 * texture is used.
 */
#include "engine/render/TextLabel.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

Vec2 TextLabel::printedSize() {
    image_.Update(text, fontSize, wrapWidth, alignment);
    return image_.size();
}

Rect TextLabel::LocalRect() const {
    Vec2 s = image_.size() * characterSize;
    // The pivot lands on the local origin: 200x40 pixels at 0.01 give a 2x0.4 box, starting at
    // (-1, -0.2) for a centred pivot.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void TextLabel::Draw(DrawList& out) {
    image_.Update(text, fontSize, wrapWidth, alignment);
    if (!image_.texture() || color_.a <= 0) return;
    Rect r = LocalRect();
    Affine2 m = transform().localToWorld();
    Vec2 c[4] = {m.Point({r.x, r.y}), m.Point({r.x + r.w, r.y}), m.Point({r.x + r.w, r.y + r.h}),
                 m.Point({r.x, r.y + r.h})};
    // The box's lower edge takes v = 1, the image's last row, so the text stands upright.
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    out.AddQuad(image_.texture().get(), c, uv, color_);
}

Rect TextLabel::Bounds() const {
    image_.Update(text, fontSize, wrapWidth, alignment);
    return transform().localToWorld().Bounds(LocalRect());
}

}  // namespace engine
