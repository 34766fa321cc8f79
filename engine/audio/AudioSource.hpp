#pragma once
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Plays one clip at a time. Volume is clamped to 0..1; pitch scales speed (and so the time a
// non-looping clip plays: length / pitch), clamped to 0.01..255. With no sound device the source runs
// silent but keeps time. While the game is paused (time scale 0) a playing source is held and still
// reports isPlaying (see AudioModule). Disabling the component stops it.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    float time() const;  // seconds into the clip

    // A one-off sound on a temporary object "One shot audio" placed at `pos`, destroyed after the clip's
    // length in game time. The game is 2D: the sound is not panned or attenuated by the point.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 pos, float volume = 1);

    struct Voice;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Voice* voice();  // attached to the running sound module, or null without one
    const Voice* liveVoice() const;

    float volume_ = 1, pitch_ = 1;
    std::unique_ptr<Voice> voice_;
};

}  // namespace engine
