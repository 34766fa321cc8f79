/*
 * Places an object at a side of the screen by reading the enum value as a 3 by 3 grid.
 */
#include "engine/ui/UIAnchor.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/UIRoot.hpp"

namespace engine {

void UIAnchor::Apply() {
    UIRoot* root = UIRoot::Of(gameObject());
    if (!root) return;
    int i = static_cast<int>(side);
    // Relies on the enum running row by row from the bottom: TopRight is 8, giving 1 and 1.
    float fx = (i % 3) * 0.5f, fy = (i / 3) * 0.5f;  // 0, 0.5 or 1 across and up the screen
    Vec2 px{(fx - 0.5f) * Screen::width() + pixelOffset.x, (fy - 0.5f) * Screen::height() + pixelOffset.y};
    Vec3 rootPos = root->transform().position();
    transform().SetPosition(Vec3(rootPos.x + px.x, rootPos.y + px.y, transform().position().z));
}

}  // namespace engine
