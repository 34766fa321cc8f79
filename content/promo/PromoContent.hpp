#pragma once
#include "engine/Core.hpp"

// The promotion templates ("Ad/AdView", "Ad/AdItem", "Ad/AdPoster") and the title's promotion button
// and icon panel.
void RegisterPromoContent();
// Places the promotion button (right edge) and the icon panel (top-left corner) on a screen's UI root.
void PlacePromotion(engine::Scene& scene, engine::GameObject& ui);
