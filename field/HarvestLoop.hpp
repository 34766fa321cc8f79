#pragma once
#include "engine/core/Object.hpp"

namespace engine {
class AudioSource;
}

// The harvesters' looping sound ("tractor-havester_loop"): made silent when the harvester starts, then
// played and stopped only on a change.
struct HarvestLoop {
    engine::Ref<engine::AudioSource> source;
    bool stopped = true;

    void Prepare();
    void Play();
    void Stop();
};
