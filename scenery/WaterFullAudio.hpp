#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class AudioSource;
}

// The waterfall's roar: loops "water_fall_loop" while the waterfall's picture is on screen.
class WaterFullAudio : public engine::Component {
public:
    engine::Ref<engine::AudioSource> LoopSource;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};
