/*
 * Plays voices through OpenAL, or keeps time for them when there is no mixer. For
 * AudioKind::Device the module starts on the clock, opens the device on another thread after the
 * first frame, and adopts it in OnInput, moving the clock's voices over. A voice with an alSource
 * takes its state from OpenAL; one without uses its own playing and position fields, so most
 * operations handle both cases. Clips are uploaded when first needed and stamped with the module's
 * serial, which tells whose buffer an id is.
 */
#include "engine/audio/AudioModule.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/audio/detail/AudioVoice.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
AudioModule* g_current = nullptr;
// Numbers the modules, so a buffer id left in a clip by a closed module is not taken for one of
// the current module's.
std::uint64_t g_serial = 0;
bool g_forceClock = false;
std::function<AudioModule::OpenedDevice()> g_deviceOpener;
constexpr int kRenderChunk = 1024;  // frames per alcRenderSamplesSOFT call

// ALSA's own error printer, which OpenAL's ALSA backend sets off on a machine without a sound card
// ("ALSA lib ... cannot find card"), is replaced by a silent one. libasound is looked up only if
// something already loaded it; the game does not link it.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceDeviceChatter() {
    // OpenAL Soft's own log ("AL lib: (EE) ..."), unless the user asked for it.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    // RTLD_NOLOAD finds an instance already in the process; the second call loads the library if
    // there is none.
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = ::dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(QuietAlsaError);
    // The library stays loaded: OpenAL's backend uses this very instance.
}

ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}
}  // namespace

AudioModule::AudioModule(AudioKind kind) : serial_(++g_serial) {
    assert(!g_current && "one sound module at a time");
    g_current = this;
    // Registered whatever the backend, so clips load and report their length without a device.
    Resources::RegisterLoader(
        typeid(AudioClip), {"ogg", "wav"},
        [](const std::string& bytes, const std::string& file) -> std::shared_ptr<Asset> {
            return AudioClip::Decode(bytes, file);
        });
    SilenceDeviceChatter();
    if (g_forceClock) {
        backend_ = Backend::Clock;
    } else if (kind == AudioKind::Device) {
        // Looked for once the first frame is shown; the clock keeps time until then.
        backend_ = Backend::Clock;
        awaitingDevice_ = true;
    } else if (OpenLoopback()) {
        backend_ = Backend::Loopback;
    } else {
        backend_ = Backend::Clock;
        fallbackNote_ = "No OpenAL device: sound runs on the silent clock";
    }
}

AudioModule::~AudioModule() {
    // Must come before g_current is cleared: Close can drop the last owner of a clip's data, whose
    // destructor reaches this module through g_current.
    Close();
    if (g_current == this) g_current = nullptr;
}

AudioModule* AudioModule::Current() {
    return g_current;
}

void AudioModule::ForceClock(bool on) {
    // Read in the constructor, so it affects modules made later and not one already running.
    g_forceClock = on;
}

void AudioModule::SetDeviceOpener(std::function<OpenedDevice()> open) {
    g_deviceOpener = std::move(open);
}

// Runs on the search thread, so it leaves the context uncurrent; TakeOpenedDevice makes it current
// on its own thread. An empty result means failure.
AudioModule::OpenedDevice AudioModule::OpenDefaultDevice() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) return {};
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx) {
        alcCloseDevice(dev);
        return {};
    }
    return {dev, ctx};
}

void AudioModule::StartOpening() {
    // Until the device search ends this thread is the only one calling OpenAL.
    opened_ = std::async(std::launch::async, g_deviceOpener ? g_deviceOpener : &OpenDefaultDevice);
}

// Only waits. The device is put to use by the next TakeOpenedDevice.
void AudioModule::WaitUntilOpened() {
    if (awaitingDevice_ && !opened_.valid()) StartOpening();
    if (opened_.valid()) opened_.wait();
}

// Polls with a zero timeout, so a slow search does not stall the frame.
void AudioModule::TakeOpenedDevice() {
    if (!awaitingDevice_ || !opened_.valid() ||
        opened_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get() also empties the future, so a result is adopted once.
    const OpenedDevice got = opened_.get();
    awaitingDevice_ = false;
    if (got.context && alcMakeContextCurrent(Ctx(got.context))) {
        device_ = got.device;
        context_ = got.context;
        backend_ = Backend::Device;
    } else {
        // A context that could not be made current is destroyed before its device, as OpenAL
        // requires, and then the loopback is tried.
        if (got.context) alcDestroyContext(Ctx(got.context));
        if (got.device) alcCloseDevice(Dev(got.device));
        FallBackFromDevice();
    }
    for (auto* v : voices_)
        BindToDevice(*v);
}

void AudioModule::FallBackFromDevice() {
    if (OpenLoopback()) {
        backend_ = Backend::Loopback;
        fallbackNote_ = "No sound device: the game plays silently";
    } else {
        backend_ = Backend::Clock;
        fallbackNote_ = "No OpenAL device: sound runs on the silent clock";
    }
}

// A source that kept time on the clock goes on in the mixer from the same place and state.
void AudioModule::BindToDevice(AudioSource::Voice& v) {
    // If no source can be made, the voice simply stays on the clock.
    if (!context_ || v.alSource || !MakeSource(v)) return;
    const ALuint s = v.alSource;
    if (!v.bound) return;
    const ALuint b = BufferFor(v.bound);
    if (!b) {
        // Forgetting the clip makes the next Play try the upload again.
        v.bound.reset();
        return;
    }
    alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
    if (!v.playing) return;
    // Set before playing: a sound that began 0.4 s before the device arrived starts at 0.4 s.
    alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(v.position_sec));
    alSourcePlay(s);
    // Pausing acts only on a playing source, so the source is started first; a later alSourcePlay
    // then resumes from this place.
    if (v.paused || v.held) alSourcePause(s);
}

bool AudioModule::OpenLoopback() {
    // Loopback is an extension: its functions are fetched at run time, and a missing one means no
    // loopback.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return false;
    ALCdevice* dev = open(nullptr);
    if (!dev) return false;
    if (!supported(dev, kMixRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(dev);
        return false;
    }
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            kMixRate,
                            0};
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return false;
    }
    device_ = dev;
    context_ = ctx;
    renderFn_ = reinterpret_cast<void*>(render);
    // Two samples per stereo frame: 1024 * 2 = 2048.
    scratch_.resize(kRenderChunk * 2);
    return true;
}

void AudioModule::Close() {
    if (opened_.valid()) {
        // A device found after all: closed unused.
        const OpenedDevice got = opened_.get();
        if (got.context) alcDestroyContext(Ctx(got.context));
        if (got.device) alcCloseDevice(Dev(got.device));
    }
    awaitingDevice_ = false;
    for (auto* v : voices_) {
        if (v->alSource) {
            ALuint s = v->alSource;
            // Sources go first, because OpenAL refuses to delete a buffer still attached to one.
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
        v->alSource = 0;
        v->module = nullptr;
        // May destroy the clip data, whose buffer can still be deleted because context_ is set
        // until the end.
        v->bound.reset();
    }
    voices_.clear();
    if (context_) {
        for (auto& w : buffers_)
            if (auto d = w.lock(); d && d->bufferId && d->bufferOwner == serial_) {
                // The clip outlives the module, so its id is cleared as well, and a later module
                // uploads it afresh.
                ALuint b = d->bufferId;
                alDeleteBuffers(1, &b);
                d->bufferId = 0;
                d->bufferOwner = 0;
            }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
        alcCloseDevice(Dev(device_));
    }
    buffers_.clear();
    context_ = device_ = renderFn_ = nullptr;
}

void AudioModule::ReleaseBuffer(AudioClip::Data& d) {
    if (!d.bufferId) return;
    // The id is deleted only through the module that made it. If buffer 3 came from module 1 and
    // module 2 is running, its own buffer 3 must survive, so the stale id is just forgotten.
    if (g_current && g_current->serial_ == d.bufferOwner && g_current->context_) {
        ALuint b = d.bufferId;
        alDeleteBuffers(1, &b);
    }
    d.bufferId = 0;
    d.bufferOwner = 0;
}

// Returns the clip's buffer, uploading it if this module has not done so yet; 0 means failure.
unsigned AudioModule::BufferFor(const std::shared_ptr<AudioClip::Data>& d) {
    if (d->bufferId && d->bufferOwner == serial_) return d->bufferId;
    ALuint b = 0;
    // Clears an older error, so the check below sees only that of alGenBuffers.
    alGetError();
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = d->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // This is where a clip loaded with a stated length gets decoded.
    const std::vector<std::int16_t>& samples = d->Samples();
    alBufferData(b, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 d->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    d->bufferId = b;
    d->bufferOwner = serial_;
    // Drops entries of destroyed clips, so the list does not grow with each clip ever played.
    std::erase_if(buffers_, [](const auto& w) { return w.expired(); });
    buffers_.push_back(d);
    return b;
}

bool AudioModule::MakeSource(AudioSource::Voice& v) {
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
        // Out of mixer voices: this source keeps time on the clock, silently.
        Log::Warning("No free OpenAL source: \"" + v.owner->name() + "\" plays silent");
        return false;
    }
    v.alSource = s;
    // Fixed at the listener's own position, so distance does not change the volume.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    ApplyParams(v);
    return true;
}

void AudioModule::Attach(AudioSource::Voice& v) {
    v.module = this;
    voices_.push_back(&v);
    // Without a context the voice runs on the clock until BindToDevice gives it a source.
    if (context_) MakeSource(v);
}

void AudioModule::Detach(AudioSource::Voice& v) {
    if (v.alSource) {
        ALuint s = v.alSource;
        alSourceStop(s);
        alDeleteSources(1, &s);
        v.alSource = 0;
    }
    // Released after the source is gone, since this may delete the buffer the source was using.
    v.bound.reset();
    v.module = nullptr;
    std::erase(voices_, &v);
}

void AudioModule::ApplyParams(AudioSource::Voice& v) {
    if (!v.alSource) return;
    alSourcef(v.alSource, AL_GAIN, v.owner->volume());
    alSourcef(v.alSource, AL_PITCH, v.owner->pitch());
    alSourcei(v.alSource, AL_LOOPING, v.owner->loop ? AL_TRUE : AL_FALSE);
}

// Restarts from the beginning even if the same clip is playing; a null clip stops the voice.
void AudioModule::Play(AudioSource::Voice& v, const std::shared_ptr<AudioClip>& clip) {
    v.paused = v.held = false;
    if (!clip || !clip->data) {
        Stop(v);
        return;
    }
    v.bound_length_sec = clip->length();
    if (!v.alSource) {
        v.bound = clip->data;
        v.position_sec = 0;
        v.playing = true;
        return;
    }
    // OpenAL rejects a buffer change on a playing source, so it is stopped first.
    alSourceStop(v.alSource);
    if (v.bound != clip->data) {
        // Detached before bound is released, because dropping the last owner deletes the old
        // buffer.
        alSourcei(v.alSource, AL_BUFFER, 0);
        v.bound.reset();
        ALuint b = BufferFor(clip->data);
        if (!b) return;
        alSourcei(v.alSource, AL_BUFFER, static_cast<ALint>(b));
        v.bound = clip->data;
    }
    ApplyParams(v);
    alSourcePlay(v.alSource);
}

void AudioModule::Pause(AudioSource::Voice& v) {
    // A held voice counts as playing, so pausing it while time stands still turns the hold into a
    // pause, and time starting again does not resume it.
    if (!IsPlaying(v)) return;
    if (v.alSource) alSourcePause(v.alSource);
    v.paused = true;
    v.held = false;
}

void AudioModule::UnPause(AudioSource::Voice& v) {
    if (!v.paused) return;
    v.paused = false;
    if (v.alSource) alSourcePlay(v.alSource);
}

void AudioModule::Stop(AudioSource::Voice& v) {
    v.paused = v.held = false;
    v.playing = false;
    v.position_sec = 0;
    if (v.alSource) alSourceStop(v.alSource);
}

bool AudioModule::IsPlaying(const AudioSource::Voice& v) const {
    // Held by a stopped time scale, the voice still counts as playing, though OpenAL reports it
    // paused.
    if (v.held) return true;
    if (!v.alSource) return v.playing && !v.paused;
    ALint state = AL_STOPPED;
    alGetSourcei(v.alSource, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float AudioModule::Position(const AudioSource::Voice& v) const {
    if (!v.alSource) return static_cast<float>(v.position_sec);
    ALfloat sec = 0;
    alGetSourcef(v.alSource, AL_SEC_OFFSET, &sec);
    return sec;
}

void AudioModule::HoldForPause(bool hold) {
    for (auto* v : voices_) {
        if (hold) {
            // Voices the game paused itself are left unmarked, so releasing the hold does not
            // start them.
            if (v->paused || !IsPlaying(*v)) continue;
            if (v->alSource) alSourcePause(v->alSource);
            v->held = true;
        } else if (v->held) {
            v->held = false;
            if (v->alSource) alSourcePlay(v->alSource);
        }
    }
}

void AudioModule::Render(float seconds) {
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_);
    // The fraction of a frame is carried over: a want of 735.6 renders 735 frames and leaves 0.6
    // for the next call, so sound does not drift behind game time.
    double want = seconds * static_cast<double>(kMixRate) + renderCarry_;
    auto frames = static_cast<long>(std::floor(want));
    renderCarry_ = want - static_cast<double>(frames);
    while (frames > 0) {
        // 2500 frames are rendered as 1024, 1024 and 452, each overwriting scratch_. The samples
        // are not used; rendering is what moves loopback sources forward.
        const int n = static_cast<int>(std::min<long>(frames, kRenderChunk));
        render(Dev(device_), scratch_.data(), n);
        frames -= n;
    }
}

void AudioModule::OnInput() {
    TakeOpenedDevice();
}

void AudioModule::OnEndFrame() {
    // The first frame has been shown: the device search no longer holds it up.
    if (awaitingDevice_ && !opened_.valid()) StartOpening();
}

void AudioModule::OnAnimate(float, float unscaledDt) {
    // Said in a frame, once the game has chosen its model: only the debug model (log on) hears it; a
    // child's machine without a sound card just starts silently.
    if (!fallbackNote_.empty()) {
        if (Log::Enabled()) Log::Warning(fallbackNote_);
        fallbackNote_.clear();
    }
    const bool pause = Time::timeScale() == 0;
    // Acts only when the time scale reaches or leaves 0, not on each frame.
    if (pause != holding_) {
        HoldForPause(pause);
        holding_ = pause;
    }
    for (auto* v : voices_) {
        if (v->alSource) {
            // loop is a plain field that can change without a call, so it is copied to the source
            // each frame.
            alSourcei(v->alSource, AL_LOOPING, v->owner->loop ? AL_TRUE : AL_FALSE);
            continue;
        }
        if (!v->playing || v->paused || v->held) continue;
        // Unscaled time, because slow motion does not slow a sound; pitch does change its pace, so
        // at pitch 2 a 3 s clip lasts 1.5 s.
        v->position_sec += static_cast<double>(unscaledDt) * v->owner->pitch();
        const double len = v->bound_length_sec;
        if (v->position_sec < len) continue;
        if (v->owner->loop && len > 0) {
            // Keeps the overshoot: 2.3 s into a 2 s loop becomes 0.3 s. A length of 0 takes the
            // other branch, as fmod by 0 is not a number.
            v->position_sec = std::fmod(v->position_sec, len);
        } else {
            v->playing = false;
            v->position_sec = 0;
        }
    }
    // A real device advances by itself, while loopback moves only as far as it is rendered.
    if (backend_ == Backend::Loopback && unscaledDt > 0) Render(unscaledDt);
}

}  // namespace engine
