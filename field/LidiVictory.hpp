#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Animator;
}

// The plough's victory display: the banner and trophy come in, then the badge with three coin chimes.
class LidiVictory : public engine::Component {
public:
    engine::Ref<engine::Animator> Lidi, BackLight, TuBiao;
    // Seconds before the badge shows.
    float timer = 2.6f;
    // Starts the display as soon as the object starts (the template's binding).
    bool showOnStart = false;

    void ShowVictory();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Badge();
};
