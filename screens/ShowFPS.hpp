#pragma once
#include <string>

#include "engine/Core.hpp"

// The test build's frame-time label in the top-right part of the screen.
class ShowFPS : public engine::Component {
public:
    float deltaTime = 0;  // the smoothed real frame time, seconds

    // "{ms:0.0} ms ({fps:0.} fps)" for the smoothed frame time.
    std::string Text() const;
    // Where the label stands, in GUI pixels (top-left origin), and its font size.
    engine::Rect LabelRect() const;
    int FontSize() const;

protected:
    void Update() override;
    void OnGUI() override;
};
