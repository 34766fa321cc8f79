/*
 * Passes playback calls to the sound module through a voice that is created on first use. Play,
 * Pause, UnPause and Stop attach the voice if they can, while queries and volume or pitch changes
 * use only a voice already attached. Volume and pitch are stored here first, so setting them
 * without a module still counts.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/AudioModule.hpp"
#include "engine/audio/detail/AudioVoice.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

namespace {
constexpr float kMinPitch = 0.01f;  // OpenAL takes no zero or negative pitch
constexpr float kMaxPitch = 255.f;  // OpenAL Soft's own ceiling
}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (voice_ && voice_->module) voice_->module->Detach(*voice_);
}

AudioSource::Voice* AudioSource::voice() {
    if (!voice_) {
        voice_ = std::make_unique<Voice>();
        voice_->owner = this;
    }
    // Tried again on each call while the voice has no module, so a source first used before a
    // module runs can attach later. The owner is set above because Attach needs it.
    if (!voice_->module)
        if (auto* m = AudioModule::Current()) m->Attach(*voice_);
    return voice_->module ? voice_.get() : nullptr;
}

const AudioSource::Voice* AudioSource::liveVoice() const {
    return voice_ && voice_->module ? voice_.get() : nullptr;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (auto* vo = liveVoice()) vo->module->ApplyParams(*voice_);
}

void AudioSource::SetPitch(float p) {
    // SetPitch(0) therefore stores 0.01, and pitch() reports that value.
    pitch_ = std::clamp(p, kMinPitch, kMaxPitch);
    if (auto* vo = liveVoice()) vo->module->ApplyParams(*voice_);
}

void AudioSource::Play() {
    if (auto* v = voice()) v->module->Play(*v, clip);
}

void AudioSource::Pause() {
    if (auto* v = voice()) v->module->Pause(*v);
}

void AudioSource::UnPause() {
    if (auto* v = voice()) v->module->UnPause(*v);
}

void AudioSource::Stop() {
    if (auto* v = voice()) v->module->Stop(*v);
}

bool AudioSource::isPlaying() const {
    auto* v = liveVoice();
    return v && v->module->IsPlaying(*v);
}

float AudioSource::time() const {
    auto* v = liveVoice();
    return v ? v->module->Position(*v) : 0.f;
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (voice_ && voice_->module) voice_->module->Detach(*voice_);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 pos, float volume) {
    if (!clip) return;
    GameObject& obj = GameObject::Create("One shot audio");
    obj.transform().SetPosition(pos);
    auto& src = obj.AddComponent<AudioSource>();
    // Copied, not moved, because the clip is read again below for its length. Pitch stays at 1, so
    // that length is also the playing time.
    src.clip = clip;
    src.SetVolume(volume);
    src.Play();
    Destroy(obj, clip->length());
}

}  // namespace engine
