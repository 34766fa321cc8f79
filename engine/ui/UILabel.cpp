/*
 * Lays out text through the mutable image_, whose Update runs before size or texture is read, so
 * direct changes to the public fields take effect on the next draw or measurement.
 */
#include "engine/ui/UILabel.hpp"

#include "engine/render/Texture.hpp"

namespace engine {

void UILabel::Refresh() {
    image_.Update(text, fontSize, wrapWidth, alignment);
    width = image_.size().x;
    height = image_.size().y;
}

Vec2 UILabel::printedSize() {
    Refresh();
    return image_.size();
}

void UILabel::Draw(DrawList& out) {
    Refresh();
    Color c = finalColor();
    if (!image_.texture() || c.a <= 0) return;
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    AddRect(out, image_.texture().get(), localRect(), uv, c);
}

// Being const, this leaves width and height alone. A 200 x 40 text with a centred pivot spans
// -100..100 by -20..20 before the transform.
Rect UILabel::Bounds() const {
    // Culling runs before drawing: measure the text as it will be drawn.
    image_.Update(text, fontSize, wrapWidth, alignment);
    Vec2 s = image_.size();
    return BoundsOf({-pivot.x * s.x, -pivot.y * s.y, s.x, s.y});
}

}  // namespace engine
