/*
 * LoopSource keeps the source that Play returned, so that going off screen can stop that same
 * loop.
 */
#include "scenery/WaterFullAudio.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/audio/AudioSource.hpp"

void WaterFullAudio::OnBecameVisible() {
    if (auto* audio = App::Audio()) LoopSource = audio->Play("water_fall_loop", true, 1, 1);
}

void WaterFullAudio::OnBecameInvisible() {
    if (auto* source = LoopSource.get()) source->Stop();
}
