/*
 * Gives each sound an object of its own, so sounds can overlap and each is removed separately.
 */
#include "scenery/SceneryAudio.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/Core.hpp"
#include "engine/audio/AudioSource.hpp"

namespace scenery {

void PlayChildSound(engine::GameObject& parent, const std::string& clip, float volume) {
    auto& host = engine::GameObject::Create("Audio:" + clip, &parent.scene());
    host.transform().SetParent(&parent.transform(), false);
    MgrAudio* audio = App::Audio();
    engine::AudioSource* source = audio ? audio->Play(host, clip, false, volume, 1) : nullptr;
    // Without an audio manager, source or clip the delay is 0, so no empty host lingers.
    engine::Destroy(host, source && source->clip ? source->clip->length() : 0.f);
}

}  // namespace scenery
