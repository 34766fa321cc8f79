/*
 * Sets the panel's clip region once, at start, converting the screen height to layout units; an
 * object without a panel is left alone.
 */
#include "promo/FixAdView.hpp"

#include "engine/UI.hpp"
#include "engine/render/Screen.hpp"

void FixAdView::Start() {
    auto* panel = gameObject().GetComponent<engine::UIPanel>();
    if (!panel) return;
    const float h =
        static_cast<float>(engine::Screen::height()) * 1024.f / static_cast<float>(engine::Screen::width());
    // A 2048 by 1536 screen gives h = 768, height = 708 and centreY = -414, so the region runs
    // from y = -768 up to -60.
    const float height = h - m_TitleHeight;
    const float centreY = -h / 2 - m_TitleHeight / 2;
    panel->clipping = true;
    panel->clipRegion = {-1000, centreY - height / 2, 2000, height};
}
