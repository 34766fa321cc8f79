#pragma once
#include "app/MgrScene.hpp"

// Controller of the scene "logo": plays the game's logo animation on a fixed timeline and then loads
// "title". Once the first part has played, a tap on the logo skips straight to the title.
class LogoControl : public MgrScene {
public:
    engine::Ref<engine::GameObject> OldLogo;  // switched on late in the timeline
    engine::Ref<engine::GameObject> NewLogo;  // slides into place
    float During = 1;                         // seconds of the slide; later steps wait this much longer
    bool IgnoreClick = true;                  // taps do nothing while set

    // The tap on the logo object (the object carrying this component and its collider).
    void OnLogoClick();

protected:
    void Start() override;

private:
    void At(float seconds, std::function<void()> step);
};
