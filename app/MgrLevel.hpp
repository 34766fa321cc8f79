#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Core.hpp"
#include "engine/io/AssetBundle.hpp"

enum class LoadMode {
    Default = 0,
    FadeAsync = 1,
    StreamAsync = 2,
    StreamFadeAsync = 3,
    LoadingFadeAsync = 4,
    LoadingStreamFadeAsync = 5,
    LoadingCacheStreamFadeAsync = 6,
    LoadingCacheStreamFadeInAsync = 7
};

// The scene changer: every scene change goes through LoadLevel, one request at a time. A flow waits,
// clears what the old scene left in the shared managers (CleanUpBeforeLoad), and replaces the scene:
// directly, behind the white fade, out of the scene's own asset bundle, or by way of the scene
// "Loading". The flow follows from the request's mode and from App._AssetType.
class MgrLevel : public engine::Component {
public:
    using SceneListener = std::function<void(const std::string&)>;

    engine::Event<const std::string&> _OnLeaveScene;        // fired by the clean-up with the target scene
    engine::Event<const std::string&> _OnLoadRequested;     // fired by an accepted request
    std::string _BundleRoot;                                // where the scene bundles are; ends in "/"
    bool _IsLoading = false;                                // a request is in progress
    std::shared_ptr<engine::AssetBundleRequest> _Download;  // the running or last read of a scene bundle
    std::shared_ptr<engine::AsyncOperation> _SceneLoad;     // the cached flow's held-back target load
    std::string _TargetScene;                               // scene of the last accepted request
    float _TargetDelay = 0;                                 // its delay, seconds
    LoadMode _TargetMode = LoadMode::Default;               // its mode

    // Starts loading sceneName after delay seconds of game time. False, with nothing else happening,
    // while a load is in progress or when no scene of that name exists (an error is logged). Nothing
    // of the old scene is cleared inside this call.
    bool LoadLevel(const std::string& sceneName, float delay, LoadMode mode);

    engine::Event<const std::string&>::Id AddLeaveSceneListener(SceneListener listener);
    void RemoveLeaveSceneListener(engine::Event<const std::string&>::Id id);
    engine::Event<const std::string&>::Id AddLoadRequestListener(SceneListener listener);
    void RemoveLoadRequestListener(engine::Event<const std::string&>::Id id);

    // Run once by every flow before it replaces the scene.
    void CleanUpBeforeLoad();
    // Each completed scene load (the "Loading" scene included): the busy flag clears 0.3 s later.
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneKind kind);
    void ClearBusy() { _IsLoading = false; }

    // The location of a scene's bundle file.
    std::string SceneBundleLocation(const std::string& sceneName) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LoadSceneDirectRoutine(std::string scene, float delay);
    engine::Routine LoadSceneFadeRoutine(std::string scene, float delay);
    engine::Routine LoadSceneStreamRoutine(std::string scene, float delay);
    engine::Routine LoadSceneStreamFadeRoutine(std::string scene, float delay);
    engine::Routine LoadSceneViaLoadingRoutine(std::string scene, float delay, bool fadeIn);
    engine::Routine LoadSceneViaLoadingStreamRoutine(std::string scene, float delay);
    engine::Routine LoadSceneViaLoadingCachedRoutine(std::string scene, float delay, bool fadeIn);

    // Waits for a background load of a scene; false when the scene is unknown.
    static engine::Routine LoadInBackground(std::string scene, bool* ok);
    // The bundle of a finished read, or null after reporting why there is none. A failed read must not
    // strand the game: the busy flag clears, and the screen fades back from white when it was white.
    std::shared_ptr<engine::AssetBundle> TakeBundle(const std::string& scene, bool screenWhite);
    void Abandon(bool screenWhite);
    // After a failed bundle read the old scene has been cleared (and "Loading" may stand): the scene
    // the load started from comes back behind the fade.
    void GoBack();

    engine::Event<engine::Scene&, engine::LoadSceneKind>::Id sceneLoadedSub_ = 0;
    bool subscribed_ = false;
    std::string returnScene_;  // the scene of the last accepted request's start
};
