#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/audio/AudioSource.hpp"

// Plays every sound of the game by clip name (a file under "Audios/", or for the asset forms a bundle
// named after the clip). Each sound gets its own object "Audio:<name>" under the scene's "Audio Root",
// gone by itself when a non-looping clip has run its length. Tracked sounds are kept by name, so asking
// again for a live one restarts it instead of starting a second copy. A missing clip logs
// "There is no this audio clip : <name>" and plays nothing (the caller gets null).
class MgrAudio : public engine::Component {
public:
    using SourceTable = std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>>;

    // Parent of the sound objects in the current scene; made on first need, gone with the scene.
    static inline engine::Ref<engine::GameObject> AudioRoot;
    SourceTable SoundTable;    // Play and its host form
    SourceTable AssetTable;    // clips from asset bundles
    SourceTable ReserveTable;  // PlayReserved: outlives scene loads

    // Untracked: a new sound object each call.
    engine::AudioSource* PlayOneShot(const std::string& name, float volume = 1, float pitch = 1);
    // Tracked by name.
    engine::AudioSource* Play(const std::string& name, bool loop = false, float volume = 1, float pitch = 1);
    engine::AudioSource* Play(const std::string& name, float volume) { return Play(name, false, volume, 1); }
    // On the host's own sound source (added when it has none).
    engine::AudioSource* Play(engine::GameObject& host, const std::string& name, bool loop = false,
                              float volume = 1, float pitch = 1);
    engine::AudioSource* Play(engine::GameObject& host, const std::string& name, float volume) {
        return Play(host, name, false, volume, 1);
    }
    // A whole number or a double after the name could mean loop or volume: say which with true/false
    // or a float.
    engine::AudioSource* Play(const std::string&, int) = delete;
    engine::AudioSource* Play(const std::string&, double) = delete;
    engine::AudioSource* Play(engine::GameObject&, const std::string&, int) = delete;
    engine::AudioSource* Play(engine::GameObject&, const std::string&, double) = delete;

    // From the asset bundle named after the clip; starts once the bundle has loaded.
    void PlayAsset(const std::string& name, bool loop = false, float volume = 1);
    void PlayAsset(std::shared_ptr<engine::Asset> clip, const std::string& name, bool loop, float volume = 1);
    engine::AudioSource* PlayAssetClip(std::shared_ptr<engine::Asset> clip, const std::string& name,
                                       bool loop = false, float volume = 1, bool flag = true);
    // Tracked in ReserveTable; kept across scene loads.
    engine::AudioSource* PlayReserved(const std::string& name, bool loop = true, float volume = 1,
                                      float pitch = 1);
    // One name drawn uniformly; tracked plays it looping. Null (and a warning) for an empty list.
    engine::AudioSource* PlayRandom(const std::vector<std::string>& names, bool tracked = false);
    void PlayRandomAsset(const std::vector<std::string>& names);

    engine::AudioSource* Pause(const std::string& name);
    void Stop(const std::string& name);
    // Looked up in SoundTable, then ReserveTable, then AssetTable; the first holding the name decides.
    bool IsPlaying(const std::string& name);
    // Releases the sound tracked under name after delay seconds of game time.
    void ReleaseAfter(const std::string& name, float delay = 0, bool fromReserve = false);
    // Forgets the sound and asset tables (the objects die with the scene); reserved sounds stay.
    void ClearAll();

private:
    enum class Table { Sound, Asset, Reserve };
    SourceTable& TableOf(Table t);
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name);
    engine::GameObject& CreateSoundObject(const std::string& name, bool underRoot);
    // A live source of the table, dropping a stale entry.
    engine::AudioSource* Live(SourceTable& table, const std::string& name);
    // Starts (or restarts) a source and, when it does not loop, schedules its own release after the
    // clip's length. Each start bumps the source's generation, so the release of an earlier start never
    // cuts a later one, and a release only ever touches its own source.
    void StartTracked(engine::AudioSource& source, const std::string& name, Table table,
                      bool destroyViaPrefab);
    // A new sound object for a tracked sound, entered in its table and started. Reserved sounds stand
    // outside "Audio Root" and are kept across scene loads.
    engine::AudioSource& NewTracked(Table table, const std::string& name,
                                    std::shared_ptr<engine::AudioClip> clip, bool loop, float volume,
                                    float pitch, bool destroyViaPrefab);
    void ReleaseSource(engine::AudioSource& source);
    // Runs the action after seconds of game time, on this manager (scene loads do not stop it).
    engine::Routine After(float seconds, std::function<void()> action);
    void ReleaseNow(const std::string& name, bool fromReserve);

    struct Generation {
        engine::Ref<engine::AudioSource> source;
        std::uint64_t starts = 0;
    };
    std::map<std::uint64_t, Generation> generation_;  // by source instance id
};
