#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Resources.hpp"

namespace engine {

// A decoded sound (WAV or OGG), loaded through Resources ("Audios/moo" finds moo.ogg or moo.wav).
class AudioClip : public Asset {
public:
    float length() const;  // seconds at pitch 1
    int channels() const;
    int sampleRate() const;
    // Implementation detail of the sound module.
    struct Data;
    std::shared_ptr<Data> data;
};

}  // namespace engine
