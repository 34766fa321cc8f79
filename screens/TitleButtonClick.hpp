#pragma once
#include "engine/Core.hpp"

// The title's start button: the first tap leads to the land selection screen.
class TitleButtonClick : public engine::Component {
public:
    bool IsClicked = false;

    void OnClick();

protected:
    void Start() override;
};
