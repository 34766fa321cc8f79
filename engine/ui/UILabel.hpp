#pragma once
#include <string>

#include "engine/render/TextImage.hpp"
#include "engine/ui/UIWidget.hpp"

namespace engine {

// Text in the UI (see TextImage for the mark-up). The widget's width and height follow the printed
// text; lines wrap at `wrapWidth` pixels when it is above 0.
class UILabel : public UIWidget {
public:
    std::string text;
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::Center;
    float wrapWidth = 0;

    // The text's size in pixels (brought up to date).
    Vec2 printedSize();
    const TextImage& image() const { return image_; }

    void Draw(DrawList& out) override;
    Rect Bounds() const override;

private:
    void Refresh();
    mutable TextImage image_;
};

}  // namespace engine
