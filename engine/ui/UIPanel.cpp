/*
 * Panels register themselves in a shared list while they live, and answer clip and depth queries
 * by walking up from an object. Both are computed afresh on each call, so moving or reparenting a
 * panel needs no notification.
 */
#include "engine/ui/UIPanel.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/detail/UiLists.hpp"

namespace engine {

UIPanel::UIPanel() {
    detail::AllOf<UIPanel>().push_back(this);
}

UIPanel::~UIPanel() {
    std::erase(detail::AllOf<UIPanel>(), this);
}

std::optional<Rect> UIPanel::worldClip() const {
    if (!clipping) return std::nullopt;
    Affine2 m = transform().localToWorld();
    Vec2 a = m.Point({clipRegion.x, clipRegion.y});
    Vec2 b = m.Point({clipRegion.x + clipRegion.w, clipRegion.y + clipRegion.h});
    // Minimum and absolute difference keep the size positive when a negative scale swaps the
    // corners.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::optional<Rect> UIPanel::ClipOf(const GameObject& obj) {
    std::optional<Rect> out;
    for (const GameObject* g = &obj; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
        auto* p = g->GetComponent<UIPanel>();
        if (!p || !p->enabled()) continue;
        auto c = p->worldClip();
        if (!c) continue;
        if (!out) {
            out = c;
            continue;
        }
        float x0 = std::max(out->x, c->x), y0 = std::max(out->y, c->y);
        float x1 = std::min(out->x + out->w, c->x + c->w), y1 = std::min(out->y + out->h, c->y + c->h);
        // Intersects the regions: x spans 0..100 and 60..200 leave 60..100. Disjoint regions give
        // a zero size, not nullopt, which would mean unclipped.
        out = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    return out;
}

int UIPanel::DepthOf(const GameObject& obj) {
    auto* p = obj.GetComponentInParent<UIPanel>();
    return p ? p->depth : 0;
}

}  // namespace engine
