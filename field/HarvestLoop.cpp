/*
 * Prepare starts the loop just to obtain its source and stops it at once; afterwards `stopped`
 * filters out repeated Play and Stop calls.
 */
#include "field/HarvestLoop.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/audio/AudioSource.hpp"

void HarvestLoop::Prepare() {
    source = App::Audio()->Play("tractor-havester_loop", true, 1, 1);
    if (source) source->Stop();
    stopped = true;
}

void HarvestLoop::Play() {
    if (!stopped) return;
    if (source) source->Play();
    stopped = false;
}

void HarvestLoop::Stop() {
    if (stopped) return;
    if (source) source->Stop();
    stopped = true;
}
