#pragma once
#include "engine/core/Component.hpp"

// A sound hook for an animation event: the driver's pleased hum.
class GetHappyAudio : public engine::Component {
public:
    void GetHappyaudio();

protected:
    void Awake() override {
        AddHook("GetHappyaudio", [this] { GetHappyaudio(); });
    }
};
