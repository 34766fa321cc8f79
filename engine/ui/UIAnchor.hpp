#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class UIAnchorSide { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

// Keeps its object at a side or corner of the screen (plus `pixelOffset`) in its UI root's pixel
// space, every frame after the late callbacks' moves, so children placed relative to it stay in
// that corner whatever the screen size.
class UIAnchor : public Component {
public:
    UIAnchorSide side = UIAnchorSide::Center;
    Vec2 pixelOffset;

    // Places the object now.
    void Apply();

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace engine
