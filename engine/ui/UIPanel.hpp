#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// Groups the widgets below it: they draw in the panel's `depth` (panels with a larger depth on top),
// faded by its `alpha`, and when `clipping` is on only inside `clipRegion` (pixels in the panel's
// space, x/y the bottom-left corner). Touches outside the region do not reach the clipped objects.
class UIPanel : public Component {
public:
    int depth = 0;
    float alpha = 1;
    bool clipping = false;
    Rect clipRegion{-100, -100, 200, 200};

    UIPanel();
    ~UIPanel() override;

    // The clip region in world space; none when not clipping.
    std::optional<Rect> worldClip() const;
    // The region left after every clipping panel from `obj` up; none when nothing clips it.
    static std::optional<Rect> ClipOf(const GameObject& obj);
    // Depth of the nearest panel above an object (0 without one).
    static int DepthOf(const GameObject& obj);
};

}  // namespace engine
