#pragma once
#include <string>

#include "engine/Core.hpp"

// A test probe: sets a 1920 x 886 window, survives scene loads and shows the screen size, with a
// button that removes it.
class ShowResolution : public engine::Component {
public:
    static std::string Text();

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;
};
