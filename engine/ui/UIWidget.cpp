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
    for (const GameObject* g = &gameObject(); g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (auto* p = g->GetComponent<UIPanel>()) c.a *= p->alpha;
    return c;
}

Rect UIWidget::Bounds() const {
    return BoundsOf(localRect());
}

Rect UIWidget::BoundsOf(Rect r) const {
    Affine2 m = transform().localToWorld();
    Vec2 c[4] = {m.Point({r.x, r.y}), m.Point({r.x + r.w, r.y}), m.Point({r.x + r.w, r.y + r.h}),
                 m.Point({r.x, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void UIWidget::AddRect(DrawList& out, const Texture* tex, Rect r, const Vec2 uv[4], Color c) const {
    Affine2 m = transform().localToWorld();
    Vec2 corners[4] = {m.Point({r.x, r.y}), m.Point({r.x + r.w, r.y}), m.Point({r.x + r.w, r.y + r.h}),
                       m.Point({r.x, r.y + r.h})};
    out.AddQuad(tex, corners, uv, c);
}

}  // namespace engine
