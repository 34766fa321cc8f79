#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class TweenPosition;
class TweenScale;
}  // namespace engine

// The factory's go button: on its first click it sinks away and the vehicle drives off to the right;
// once the vehicle is past x 26 the chosen farm scene loads.
class GOClick : public engine::Component {
public:
    bool clicked = false;

    void OnGoClicked(engine::GameObject& button);
    engine::Routine PressRoutine();
    engine::Routine DriveAwayRoutine();
    static void HideLinkSigns();

protected:
    void Start() override;

private:
    engine::Ref<engine::TweenScale> scale_;
    engine::Ref<engine::TweenPosition> pos_;
};
