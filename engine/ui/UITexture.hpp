#pragma once
#include <memory>

#include "engine/ui/UIWidget.hpp"

namespace engine {

class Texture;

// A whole picture (or the `uvRect` part of it, 0..1 from the bottom-left) stretched over the widget.
class UITexture : public UIWidget {
public:
    std::shared_ptr<Texture> texture;  // null draws a plain rectangle in the widget's colour
    Rect uvRect{0, 0, 1, 1};

    // Sets width and height to the picture's size in pixels.
    void MakePixelPerfect();
    void Draw(DrawList& out) override;
};

}  // namespace engine
