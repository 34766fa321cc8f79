/*
 * Supplies what widgets share for drawing: tint, world bounds and quads, each derived from the
 * current transform and parents when asked.
 */
#include "engine/ui/UIWidget.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UIPanel.hpp"

namespace engine {

UIPanel* UIWidget::panel() const {
    return gameObject().GetComponentInParent<UIPanel>();
}

Color UIWidget::finalColor() const {
    Color c = color_;
    // Alphas of nested panels multiply: 0.8 under two panels of 0.5 gives 0.2.
    for (const GameObject* g = &gameObject(); g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (auto* p = g->GetComponent<UIPanel>()) c.a *= p->alpha;
    return c;
}

Rect UIWidget::Bounds() const {
    return BoundsOf(localRect());
}

Rect UIWidget::BoundsOf(Rect r) const {
    return transform().localToWorld().Bounds(r);
}

void UIWidget::AddRect(DrawList& out, const Texture* tex, Rect r, const Vec2 uv[4], Color c) const {
    Affine2 m = transform().localToWorld();
    // Corners run counter-clockwise from the bottom-left; uv must use the same order.
    Vec2 corners[4] = {m.Point({r.x, r.y}), m.Point({r.x + r.w, r.y}), m.Point({r.x + r.w, r.y + r.h}),
                       m.Point({r.x, r.y + r.h})};
    out.AddQuad(tex, corners, uv, c);
}

}  // namespace engine
