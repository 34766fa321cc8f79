#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"

namespace engine {

class AudioModule;

// Decoded samples of a clip: interleaved 16-bit frames, mono or stereo. A clip whose file states its
// length is decoded only when a sound device first needs its samples (Samples()); until then it keeps
// the file's bytes (`encoded`). The OpenAL buffer is made on first play by the running sound module and
// belongs to that module's device (`bufferOwner`).
struct AudioClip::Data {
    std::vector<std::int16_t> samples;
    std::string encoded;  // the file, while not decoded yet
    std::string name;     // labels a warning when the late decode fails
    int channels = 1;
    int sampleRate = 44100;
    std::int64_t frames = 0;
    unsigned bufferId = 0;
    std::uint64_t bufferOwner = 0;
    // The samples, decoded now if they were not yet.
    const std::vector<std::int16_t>& Samples();
    ~Data();
};

// One source's playback state. With an OpenAL device (real or loopback) `alSource` is set and the
// mixer owns the position; on the software clock `position_sec` advances by unscaled time × pitch.
struct AudioSource::Voice {
    AudioSource* owner = nullptr;
    AudioModule* module = nullptr;
    unsigned alSource = 0;
    std::shared_ptr<AudioClip::Data> bound;  // the clip attached to the source
    float bound_length_sec = 0;
    bool playing = false;  // software clock only
    bool paused = false;   // paused by the game (Pause), not by the time-scale hold
    bool held = false;     // paused because game time stands still
    double position_sec = 0;
};

}  // namespace engine
