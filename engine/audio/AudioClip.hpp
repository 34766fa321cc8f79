#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Resources.hpp"

namespace engine {

// A decoded sound (WAV or OGG), loaded through Resources ("Audios/moo" finds moo.ogg or moo.wav).
// Its length is known when loaded; the samples are decoded once, when a sound device first plays it
// (a silent run never decodes them). The resource cache shares it between everyone who plays it.
class AudioClip : public Asset {
public:
    float length() const;  // seconds at pitch 1
    int channels() const;
    int sampleRate() const;
    std::int64_t frames() const;
    // A clip is kept a while after its last user: its samples (or its file, before they are decoded).
    std::size_t unusedKeepBytes() const override;

    // Loads a clip from the resource root; null and a warning when it is missing or not a sound.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Loads a clip from a real file (a download, a bundle folder); null and a warning on failure.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    // Decodes WAV or OGG bytes; `name` only labels the warning on failure.
    static std::shared_ptr<AudioClip> Decode(const std::string& bytes, std::string_view name);

    // Implementation detail of the sound module.
    struct Data;
    std::shared_ptr<Data> data;
};

}  // namespace engine
