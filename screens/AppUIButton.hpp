#pragma once
#include <string>

#include "engine/Core.hpp"

namespace engine {
class Collider2D;
}

// The corner a corner button stands in.
enum class ButtonSide { TopLeft = 0, TopRight = 1 };

// A corner button: a tap bounces its picture, clicks, and runs its handlers or loads _NextLevel.
class AppUIButton : public engine::Component {
public:
    ButtonSide _Side = ButtonSide::TopLeft;
    engine::Ref<engine::GameObject> back;  // the button's picture, placed and bounced
    std::string _NextLevel;                // loaded by a tap when _Event has no handlers
    engine::Event<> _Event;                // run by a tap instead of the load when it has handlers
    bool IsBusy = true;                    // taps ignored while set
    engine::Ref<engine::Collider2D> ButtonCollider;

    void ShiftForWideScreen();
    void ReadyAfterStart() { IsBusy = false; }
    void ReadyAfterClick() { IsBusy = false; }
    void OnClick();

protected:
    void Start() override;
};
