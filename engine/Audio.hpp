#pragma once
// Sound: clips decoded from WAV or OGG, sources that play them, and the sound module that mixes them.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioModule.hpp"
#include "engine/audio/AudioSource.hpp"
