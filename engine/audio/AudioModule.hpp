#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

// The sound service: opens OpenAL Soft and mixes every AudioSource. One per engine (Boot installs it);
// it also teaches Resources to load AudioClip from .ogg and .wav files.
//
// Backends, tried in order:
//  - Device: the default output device (AudioKind::Device only); plays in real time. Finding it can
//    take a while (OpenAL asks PulseAudio, JACK and ALSA in turn), so it is opened on a thread once the
//    first frame is shown; until then sources keep time on the clock, and when the device is there each
//    one goes on from where it stands (playing, paused or stopped).
//  - Loopback: an OpenAL loopback device (ALC_SOFT_loopback) rendered into a scratch buffer by exactly
//    the frame's unscaled seconds; silent and deterministic, with OpenAL's own pitch and loop handling.
//  - Clock: no OpenAL at all; each source's position advances by unscaled seconds × pitch.
// Opening a device prints nothing (neither ALSA's nor OpenAL's chatter); a fallback from an asked-for
// device is one warning at the frame it is known, and only while the log is on (the debug model).
//
// Game pause: while Time::timeScale() is 0 the sources that were playing when the pause began are held
// (silent, position kept, still reported as playing) and go on when time runs again. Sources started
// during the pause play normally, so the buttons of a pause dialog can still click.
class AudioModule : public Module {
public:
    enum class Backend { Device, Loopback, Clock };
    static constexpr int kMixRate = 44100;

    explicit AudioModule(AudioKind kind);
    ~AudioModule() override;

    // The running module, or null before Boot / after the engine is gone.
    static AudioModule* Current();
    Backend backend() const { return backend_; }

    void OnInput() override;
    void OnAnimate(float dt, float unscaledDt) override;
    void OnEndFrame() override;

    // True while the asked-for device is still being looked for (its sources run on the clock).
    bool opening() const { return awaitingDevice_; }
    // Blocks until the device search has ended; the next frame takes its result.
    void WaitUntilOpened();

    // Voice operations used by AudioSource.
    void Attach(AudioSource::Voice& v);  // v.owner must be set
    void Detach(AudioSource::Voice& v);
    void Play(AudioSource::Voice& v, const std::shared_ptr<AudioClip>& clip);
    void Pause(AudioSource::Voice& v);
    void UnPause(AudioSource::Voice& v);
    void Stop(AudioSource::Voice& v);
    bool IsPlaying(const AudioSource::Voice& v) const;
    float Position(const AudioSource::Voice& v) const;
    void ApplyParams(AudioSource::Voice& v);

    // Frees a clip's OpenAL buffer when the module that made it still runs.
    static void ReleaseBuffer(AudioClip::Data& d);

    // Test seam: modules made while set skip OpenAL and run on the software clock.
    static void ForceClock(bool on);

    // An output device and its context (ALCdevice*, ALCcontext*; the context not yet made current).
    struct OpenedDevice {
        void* device = nullptr;
        void* context = nullptr;
    };
    // Test seam: how a Device module opens its output, on the opening thread; empty: the default
    // output device. Nulls returned mean no device.
    static void SetDeviceOpener(std::function<OpenedDevice()> open);

private:
    static OpenedDevice OpenDefaultDevice();
    void StartOpening();
    void TakeOpenedDevice();
    bool OpenLoopback();
    void FallBackFromDevice();
    bool MakeSource(AudioSource::Voice& v);
    void BindToDevice(AudioSource::Voice& v);
    void Close();
    unsigned BufferFor(const std::shared_ptr<AudioClip::Data>& d);
    void Render(float seconds);
    void HoldForPause(bool hold);

    Backend backend_ = Backend::Clock;
    std::string fallbackNote_;     // a device asked for but not found: said once, in a frame
    bool awaitingDevice_ = false;  // a Device module before its device search has ended
    std::future<OpenedDevice> opened_;
    std::uint64_t serial_ = 0;
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    void* renderFn_ = nullptr;
    double renderCarry_ = 0;  // fractional frames not yet rendered
    std::vector<std::int16_t> scratch_;
    std::vector<AudioSource::Voice*> voices_;
    std::vector<std::weak_ptr<AudioClip::Data>> buffers_;
    bool holding_ = false;
};

}  // namespace engine
