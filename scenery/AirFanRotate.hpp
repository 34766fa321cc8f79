#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class TweenRotation;
}

// A fan wheel that spins fast when tapped and slows down again: each tap starts a climb of the
// rotation tween's duration from 1 s to 6 s over five seconds.
class AirFanRotate : public engine::Component {
public:
    void OnClick();

protected:
    void Awake() override;

private:
    engine::Routine SpinDownRoutine();
    engine::Ref<engine::TweenRotation> SpinTween;
};
