/*
 * Loads clips, puts each on an audio source and arranges its removal once it has ended. A new
 * tracked sound goes through NewTracked, which makes the object and enters it in one of three name
 * tables, then StartTracked, which plays it and schedules the release. One-shots skip the tables
 * and are destroyed on a timer. Table entries can go null when their source dies, so lookups go
 * through Live, and generation_ counts the starts of each source so that an outdated release does
 * nothing.
 */
#include "app/MgrAudio.hpp"

#include "app/App.hpp"
#include "app/MgrBundle.hpp"
#include "app/MgrPrefab.hpp"
#include "app/MgrResource.hpp"
#include "app/MgrTool.hpp"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Ref;

namespace {
void WarnMissing(const std::string& name) {
    App::LogWarning("There is no this audio clip : " + name);
}
}  // namespace

MgrAudio::SourceTable& MgrAudio::TableOf(Table t) {
    switch (t) {
        case Table::Asset:
            return AssetTable;
        case Table::Reserve:
            return ReserveTable;
        case Table::Sound:
            break;
    }
    return SoundTable;
}

std::shared_ptr<AudioClip> MgrAudio::LoadClip(const std::string& name) {
    MgrResource* resources = App::Resource();
    return resources ? resources->Load<AudioClip>(name, ResourceFolder::AudioRoot) : nullptr;
}

GameObject& MgrAudio::CreateSoundObject(const std::string& name, bool underRoot) {
    GameObject& obj = GameObject::Create("Audio:" + name);
    if (underRoot) {
        if (!AudioRoot) AudioRoot = &GameObject::Create("Audio Root");
        obj.transform().SetParent(&AudioRoot->transform(), false);
    }
    return obj;
}

AudioSource* MgrAudio::Live(SourceTable& table, const std::string& name) {
    auto it = table.find(name);
    if (it == table.end()) return nullptr;
    if (AudioSource* s = it->second.get()) return s;
    table.erase(it);
    return nullptr;
}

AudioSource& MgrAudio::NewTracked(Table table, const std::string& name, std::shared_ptr<AudioClip> clip,
                                  bool loop, float volume, float pitch, bool destroyViaPrefab) {
    const bool reserved = table == Table::Reserve;
    GameObject& obj = CreateSoundObject(name, !reserved);
    if (reserved) engine::DontDestroyOnLoad(obj);
    AudioSource& source = obj.AddComponent<AudioSource>();
    TableOf(table)[name] = &source;
    // Clip and loop must be set before StartTracked, which reads both to decide whether and when
    // to schedule the release.
    source.clip = std::move(clip);
    source.loop = loop;
    source.SetVolume(volume);
    source.SetPitch(pitch);
    StartTracked(source, name, table, destroyViaPrefab);
    return source;
}

// Makes no table entry, so Stop, Pause and IsPlaying cannot find a one-shot by name, and repeated
// calls with one name overlap.
AudioSource* MgrAudio::PlayOneShot(const std::string& name, float volume, float pitch) {
    auto clip = LoadClip(name);
    if (!clip) {
        WarnMissing(name);
        return nullptr;
    }
    GameObject& obj = CreateSoundObject(name, true);
    AudioSource& source = obj.AddComponent<AudioSource>();
    source.clip = clip;
    source.SetVolume(volume);
    source.SetPitch(pitch);
    source.Play();
    engine::Destroy(obj, clip->length());
    return &source;
}

AudioSource* MgrAudio::Play(const std::string& name, bool loop, float volume, float pitch) {
    // A live source is reused as it stands: the loop, volume and pitch of this call are not
    // applied, and one that is still playing is left alone.
    if (AudioSource* existing = Live(SoundTable, name)) {
        if (!existing->isPlaying()) StartTracked(*existing, name, Table::Sound, false);
        return existing;
    }
    auto clip = LoadClip(name);
    if (!clip) {
        WarnMissing(name);
        return nullptr;
    }
    return &NewTracked(Table::Sound, name, std::move(clip), loop, volume, pitch, false);
}

AudioSource* MgrAudio::Play(GameObject& host, const std::string& name, bool loop, float volume, float pitch) {
    auto clip = LoadClip(name);
    if (!clip) {
        WarnMissing(name);
        return nullptr;
    }
    AudioSource& source = host.GetOrAddComponent<AudioSource>();
    // A live entry under this name keeps its place; the host's source then plays without being the
    // one that Stop or Pause finds.
    if (!Live(SoundTable, name)) SoundTable[name] = &source;
    source.clip = clip;
    source.loop = loop;
    source.SetVolume(volume);
    source.SetPitch(pitch);
    source.playOnAwake = false;
    StartTracked(source, name, Table::Sound, false);
    return &source;
}

void MgrAudio::StartTracked(AudioSource& source, const std::string& name, Table table,
                            bool destroyViaPrefab) {
    Generation& g = generation_[source.InstanceId()];
    g.source = &source;
    // Example: a 2 s clip starts (gen 1), is stopped at 1 s and started again at 1.5 s (gen 2).
    // The release due at 2 s carries 1, sees 2 and returns; the one due at 3.5 s matches and
    // removes the source.
    const std::uint64_t gen = ++g.starts;
    source.Play();
    // The start is counted before this return, so switching a source to a looping clip also
    // cancels the release left over from its previous clip.
    if (source.loop || !source.clip) return;
    Ref<AudioSource> ref(&source);
    Ref<MgrAudio> self(this);
    // Holds references and copies, not raw pointers, because the manager or the source may be gone
    // when the delay ends.
    auto release = [self, ref, name, table, gen, destroyViaPrefab] {
        AudioSource* s = ref.get();
        // An id without an entry reads as 0 starts, which never matches, since gen begins at 1.
        if (!self || !s || self->generation_[s->InstanceId()].starts != gen) return;
        if (destroyViaPrefab && s->gameObject().name().rfind("Audio:", 0) == 0)
            if (MgrPrefab* prefab = App::Prefab()) prefab->DestroyObject(s->gameObject(), 0);
        SourceTable& t = self->TableOf(table);
        // The name may belong to another source by now, so the entry goes only if it still refers
        // to this one.
        if (auto it = t.find(name); it != t.end() && it->second == s) t.erase(it);
        self->generation_.erase(s->InstanceId());
        self->ReleaseSource(*s);
        if (table == Table::Asset) engine::Resources::UnloadUnusedAssets();
    };
    // A reserved sound outlives scene loads, whose clean-up stops every delayed call of MgrTool: its
    // release waits on a routine of this manager instead.
    if (table == Table::Reserve) {
        StartRoutine(After(source.clip->length(), std::move(release)));
        return;
    }
    if (MgrTool* tool = App::Tool()) tool->DelayCall(source.clip->length(), std::move(release));
}

// Both parameters are taken by value: the coroutine keeps its own copies, which must last through
// the wait after the caller has returned.
engine::Routine MgrAudio::After(float seconds, std::function<void()> action) {
    co_await engine::Seconds{seconds};
    action();
}

// The "Audio:" prefix marks objects made by CreateSoundObject, which go as a whole. A host object
// belongs to other code, so it loses only its audio source.
void MgrAudio::ReleaseSource(AudioSource& source) {
    if (source.gameObject().name().rfind("Audio:", 0) == 0)
        engine::Destroy(source.gameObject());
    else
        engine::Destroy(source);
}

// Looks the name up when the delay ends, not now, so it releases whatever source holds the name
// then, even one started after this call. The generation count plays no part here.
void MgrAudio::ReleaseAfter(const std::string& name, float delay, bool fromReserve) {
    Ref<MgrAudio> self(this);
    auto release = [self, name, fromReserve] {
        if (self) self->ReleaseNow(name, fromReserve);
    };
    if (fromReserve) {
        StartRoutine(After(delay, std::move(release)));
        return;
    }
    if (MgrTool* tool = App::Tool()) tool->DelayCall(delay, std::move(release));
}

void MgrAudio::ReleaseNow(const std::string& name, bool fromReserve) {
    if (fromReserve) {
        if (AudioSource* s = Live(ReserveTable, name)) ReleaseSource(*s);
        // Erased here and not left for Live to drop, so the name is free at once, whenever the
        // destruction takes effect.
        ReserveTable.erase(name);
        return;
    }
    if (AudioSource* s = Live(SoundTable, name)) ReleaseSource(*s);
    SoundTable.erase(name);
    if (AudioSource* s = Live(AssetTable, name)) {
        ReleaseSource(*s);
        engine::Resources::UnloadUnusedAssets();
    }
    AssetTable.erase(name);
}

void MgrAudio::PlayAsset(const std::string& name, bool loop, float volume) {
    // A loop that is already playing needs no second bundle load. Other requests do load, and
    // PlayAssetClip then decides whether to reuse a live source.
    if (loop)
        if (AudioSource* s = Live(AssetTable, name); s && s->isPlaying()) return;
    MgrBundle* bundles = App::Bundle();
    if (!bundles) return;
    Ref<MgrAudio> self(this);
    StartRoutine("PlayAsset", bundles->LoadAssetAsync<engine::Asset>(
                                  MgrBundle::BundleNameFromPath(name), name,
                                  [self, name, loop, volume](std::shared_ptr<engine::Asset> clip) {
                                      if (self) self->PlayAssetClip(clip, name, loop, volume);
                                  },
                                  true));
}

void MgrAudio::PlayAsset(std::shared_ptr<engine::Asset> clip, const std::string& name, bool loop,
                         float volume) {
    PlayAssetClip(std::move(clip), name, loop, volume);
}

AudioSource* MgrAudio::PlayAssetClip(std::shared_ptr<engine::Asset> clip, const std::string& name, bool loop,
                                     float volume, bool) {
    // Checked before the clip is looked at, so while the name is live the clip passed in is
    // ignored, even a null one.
    if (AudioSource* existing = Live(AssetTable, name)) {
        if (!existing->isPlaying()) StartTracked(*existing, name, Table::Asset, true);
        return existing;
    }
    // The cast gives null both for a null asset and for one that is not an audio clip, so both end
    // in the same warning.
    auto audio = std::dynamic_pointer_cast<AudioClip>(clip);
    if (!audio) {
        WarnMissing(name);
        return nullptr;
    }
    return &NewTracked(Table::Asset, name, std::move(audio), loop, volume, 1.f, true);
}

// Stop and Pause search only SoundTable, so a looping reserved sound plays on until ReleaseAfter
// is called with fromReserve set or the caller acts on the returned source.
AudioSource* MgrAudio::PlayReserved(const std::string& name, bool loop, float volume, float pitch) {
    if (AudioSource* existing = Live(ReserveTable, name)) {
        if (!existing->isPlaying()) StartTracked(*existing, name, Table::Reserve, false);
        return existing;
    }
    auto clip = LoadClip(name);
    if (!clip) {
        WarnMissing(name);
        return nullptr;
    }
    return &NewTracked(Table::Reserve, name, std::move(clip), loop, volume, pitch, false);
}

AudioSource* MgrAudio::PlayRandom(const std::vector<std::string>& names, bool tracked) {
    if (names.empty()) {
        App::LogWarning("PlayRandom: no clip names to choose from");
        return nullptr;
    }
    // The upper bound is excluded: three names give index 0, 1 or 2. An empty list has to be
    // turned away first, as it has no valid index.
    const std::string& name = names[engine::Random::RangeExclusive(0, static_cast<int>(names.size()))];
    return tracked ? Play(name, true, 1.f, 1.f) : PlayOneShot(name, 1, 1);
}

void MgrAudio::PlayRandomAsset(const std::vector<std::string>& names) {
    if (names.empty()) {
        App::LogWarning("PlayRandomAsset: no clip names to choose from");
        return;
    }
    PlayAsset(names[engine::Random::RangeExclusive(0, static_cast<int>(names.size()))], true, 1);
}

AudioSource* MgrAudio::Pause(const std::string& name) {
    AudioSource* s = Live(SoundTable, name);
    if (s) s->Pause();
    return s;
}

// Keeps the object and its table entry, so a later Play can restart the same source. A release
// already scheduled still removes it unless a new start comes first.
void MgrAudio::Stop(const std::string& name) {
    if (AudioSource* s = Live(SoundTable, name)) s->Stop();
}

bool MgrAudio::IsPlaying(const std::string& name) {
    for (SourceTable* t : {&SoundTable, &ReserveTable, &AssetTable})
        if (AudioSource* s = Live(*t, name)) return s->isPlaying();
    return false;
}

void MgrAudio::ClearAll() {
    SoundTable.clear();
    AssetTable.clear();
    // Drops only the counts of sources that are gone. A reserved sound that is still live needs
    // its count, or its pending release would no longer match.
    std::erase_if(generation_, [](const auto& kv) { return !kv.second.source; });
}
