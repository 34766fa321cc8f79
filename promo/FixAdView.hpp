#pragma once
#include "engine/Core.hpp"

// Fits the promotion list's clip region to the screen below the view's title bar (on the list's
// panel object), in units of a 1024-wide layout.
class FixAdView : public engine::Component {
public:
    float m_TitleHeight = 60;

protected:
    void Start() override;
};
