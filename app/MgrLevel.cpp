/*
 * Changes scenes by checking a request, recording its target and starting one of the coroutines
 * below. Each flow sits out the delay, runs CleanUpBeforeLoad and then loads the target; the
 * bundle flows start reading the file before the delay and collect it through TakeBundle
 * afterwards. _IsLoading is the shared gate: LoadLevel sets it and ClearBusy releases it.
 * _Download carries the read from a flow to TakeBundle, and returnScene_ carries the starting
 * scene from LoadLevel to GoBack.
 */
#include "app/MgrLevel.hpp"

#include "app/App.hpp"
#include "app/FadeScene.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrBundle.hpp"
#include "app/MgrTool.hpp"
#include "engine/io/Url.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/UIEventListener.hpp"
#include "engine/ui/UISprite.hpp"
#include "engine/ui/UITexture.hpp"
#include "screens/QuitApp.hpp"

using engine::Routine;
using engine::Seconds;

// The Android branch keeps the path as the platform gives it, without FileUrl; both forms end in
// "/", which SceneBundleLocation relies on when it appends a scene name.
void MgrLevel::Awake() {
    _BundleRoot = engine::FileUrl(engine::Application::streamingAssetsPath()) + "/";
    if (engine::Application::platform() == engine::RuntimePlatform::Android)
        _BundleRoot = engine::Application::streamingAssetsPath().string() + "/";
}

void MgrLevel::OnEnable() {
    // A second subscription would overwrite sceneLoadedSub_, leaving the first handler with no id
    // to remove it by.
    if (subscribed_) return;
    sceneLoadedSub_ = engine::SceneManager::sceneLoaded().Add(
        *this, [this](engine::Scene& scene, engine::LoadSceneKind kind) { OnSceneLoaded(scene, kind); });
    subscribed_ = true;
}

void MgrLevel::OnDisable() {
    if (!subscribed_) return;
    engine::SceneManager::sceneLoaded().Remove(sceneLoadedSub_);
    subscribed_ = false;
}

engine::Event<const std::string&>::Id MgrLevel::AddLeaveSceneListener(SceneListener listener) {
    return _OnLeaveScene.Add(std::move(listener));
}
void MgrLevel::RemoveLeaveSceneListener(engine::Event<const std::string&>::Id id) {
    _OnLeaveScene.Remove(id);
}
engine::Event<const std::string&>::Id MgrLevel::AddLoadRequestListener(SceneListener listener) {
    return _OnLoadRequested.Add(std::move(listener));
}
void MgrLevel::RemoveLoadRequestListener(engine::Event<const std::string&>::Id id) {
    _OnLoadRequested.Remove(id);
}

std::string MgrLevel::SceneBundleLocation(const std::string& sceneName) const {
    return _BundleRoot + sceneName + MgrBundle::BundleExtension;
}

bool MgrLevel::LoadLevel(const std::string& sceneName, float delay, LoadMode mode) {
    if (_IsLoading) return false;
    // Refused before anything of the current scene goes, so the child can carry on where they are.
    if (!engine::SceneManager::HasScene(sceneName)) {
        App::LogError("No scene named \"" + sceneName + "\": the load is refused");
        return false;
    }
    // Set before the listeners run, so a listener that calls LoadLevel itself is refused.
    _IsLoading = true;
    // Read now, since a flow may later make "Loading" the active scene.
    returnScene_ = engine::SceneManager::activeSceneName();
    // The back key does nothing while a load runs.
    if (QuitApp* quit = engine::GameObject::FindObjectOfType<QuitApp>()) engine::Destroy(quit->gameObject());
    _TargetScene = sceneName;
    _TargetDelay = delay;
    _TargetMode = mode;
    _OnLoadRequested.Invoke(sceneName);

    const App* app = App::Instance();
    const bool bundle = app && app->_AssetType == AssetType::Bundle;
    // The stream modes need a scene bundle, so without AssetType::Bundle they fall back to the
    // matching flow that reads none: StreamFadeAsync (3) then runs the same routine as FadeAsync
    // (1). With no App, bundle is false as well.
    switch (mode) {
        case LoadMode::Default:
            StartRoutine("LoadSceneDirectRoutine", LoadSceneDirectRoutine(sceneName, delay));
            break;
        case LoadMode::FadeAsync:
            StartRoutine("LoadSceneFadeRoutine", LoadSceneFadeRoutine(sceneName, delay));
            break;
        case LoadMode::StreamAsync:
            if (bundle)
                StartRoutine("LoadSceneStreamRoutine", LoadSceneStreamRoutine(sceneName, delay));
            else
                StartRoutine("LoadSceneDirectRoutine", LoadSceneDirectRoutine(sceneName, delay));
            break;
        case LoadMode::StreamFadeAsync:
            if (bundle)
                StartRoutine("LoadSceneStreamFadeRoutine", LoadSceneStreamFadeRoutine(sceneName, delay));
            else
                StartRoutine("LoadSceneFadeRoutine", LoadSceneFadeRoutine(sceneName, delay));
            break;
        case LoadMode::LoadingFadeAsync:
            StartRoutine("LoadSceneViaLoadingRoutine", LoadSceneViaLoadingRoutine(sceneName, delay, true));
            break;
        case LoadMode::LoadingStreamFadeAsync:
            if (bundle)
                StartRoutine("LoadSceneViaLoadingStreamRoutine",
                             LoadSceneViaLoadingStreamRoutine(sceneName, delay));
            else
                StartRoutine("LoadSceneViaLoadingRoutine",
                             LoadSceneViaLoadingRoutine(sceneName, delay, true));
            break;
        case LoadMode::LoadingCacheStreamFadeAsync:
        case LoadMode::LoadingCacheStreamFadeInAsync: {
            // Mode 6 passes true and mode 7 false; with false a successful flow ends without
            // fading back from white.
            const bool fadeIn = mode == LoadMode::LoadingCacheStreamFadeAsync;
            if (bundle)
                StartRoutine("LoadSceneViaLoadingCachedRoutine",
                             LoadSceneViaLoadingCachedRoutine(sceneName, delay, fadeIn));
            else
                StartRoutine("LoadSceneViaLoadingRoutine",
                             LoadSceneViaLoadingRoutine(sceneName, delay, fadeIn));
            break;
        }
        default:
            // An unknown mode would leave the game busy for good.
            App::LogError("Unknown load mode for \"" + sceneName + "\"");
            _IsLoading = false;
            return false;
    }
    return true;
}

// The order matters: leave listeners run while the old widgets still exist, and unused assets are
// released last, when the destroyed widgets no longer hold theirs.
void MgrLevel::CleanUpBeforeLoad() {
    if (MgrAudio* audio = App::Audio()) audio->ClearAll();
    if (MgrBundle* bundle = App::Bundle()) bundle->UnloadAllBundles(true);
    if (MgrTool* tool = App::Tool()) tool->StopAllEffects();
    if (!_TargetScene.empty()) _OnLeaveScene.Invoke(_TargetScene);
    // UI widgets and click listeners go at once, those kept across loads included, so nothing of the
    // old screen answers a touch while the flow runs.
    for (auto* w : engine::GameObject::FindObjectsOfType<engine::UISprite>())
        engine::DestroyImmediate(*w);
    for (auto* w : engine::GameObject::FindObjectsOfType<engine::UITexture>())
        engine::DestroyImmediate(*w);
    for (auto* l : engine::GameObject::FindObjectsOfType<engine::UIEventListener>())
        engine::DestroyImmediate(*l);
    engine::Resources::UnloadUnusedAssets();
}

void MgrLevel::OnSceneLoaded(engine::Scene&, engine::LoadSceneKind) {
    // A Ref turns false once its object is destroyed, so the delayed call below does nothing if
    // this component goes within the 0.3 s.
    engine::Ref<MgrLevel> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(0.3f, [self] {
            if (self) self->ClearBusy();
        });
    engine::AssetBundle::ClearCache();
    engine::Resources::UnloadUnusedAssets();
}

// ok must point to something that outlives this coroutine; the callers pass a local and co_await
// the call. It is written before the wait: false means that no load was started, true that one
// was, and it has finished by the time the caller resumes.
Routine MgrLevel::LoadInBackground(std::string scene, bool* ok) {
    auto op = engine::SceneManager::LoadSceneAsync(scene);
    *ok = op != nullptr;
    if (!op) co_return;
    // A named awaiter: GCC 12 mishandles a temporary one holding a lambda.
    engine::Until done{[op] { return op->isDone(); }};
    co_await done;
}

// A bundle is returned only when the read reports no error and the file contains the scene.
// Otherwise the failure is handled here, including the trip back, so a caller getting null only
// has to end its coroutine.
std::shared_ptr<engine::AssetBundle> MgrLevel::TakeBundle(const std::string& scene, bool screenWhite) {
    auto read = _Download;
    std::string error = read ? read->error() : "No read of the bundle of \"" + scene + "\"";
    std::shared_ptr<engine::AssetBundle> bundle = read ? read->assetBundle() : nullptr;
    if (error.empty() && bundle && !bundle->HasScene(scene)) {
        error = "The bundle " + read->location() + " holds no scene \"" + scene + "\"";
        bundle->Unload(false);
        bundle = nullptr;
    }
    if (error.empty() && bundle) return bundle;
    engine::Log::Error(error);
    _Download.reset();
    // Abandon must come before GoBack, because LoadLevel refuses requests while _IsLoading is set.
    Abandon(screenWhite);
    GoBack();
    return nullptr;
}

void MgrLevel::GoBack() {
    // A copy is needed: LoadLevel takes its name by reference and assigns returnScene_ before
    // storing the target, so passing the member itself would change the name midway.
    const std::string back = returnScene_;
    if (back.empty() || back == "Loading" || !engine::SceneManager::HasScene(back)) return;
    // FadeAsync reads no bundle, so this return trip cannot fail in TakeBundle and come back here
    // again.
    LoadLevel(back, 0, LoadMode::FadeAsync);
}

void MgrLevel::Abandon(bool screenWhite) {
    ClearBusy();
    if (screenWhite) FadeScene::FadeFromWhite();
}

Routine MgrLevel::LoadSceneDirectRoutine(std::string scene, float delay) {
    co_await Seconds{delay};
    CleanUpBeforeLoad();
    if (!engine::SceneManager::LoadScene(scene)) Abandon(false);
}

// With a delay of 0.5 s, the fade starts at 0.5 s and the clean-up at 0.8 s, so the widgets vanish
// behind the fade rather than in plain view. The last fade runs after a failure too, or the screen
// would stay white.
Routine MgrLevel::LoadSceneFadeRoutine(std::string scene, float delay) {
    co_await Seconds{delay};
    FadeScene::FadeToWhite();
    co_await Seconds{0.3f};
    CleanUpBeforeLoad();
    bool ok = false;
    co_await LoadInBackground(scene, &ok);
    if (!ok) ClearBusy();
    FadeScene::FadeFromWhite();
}

// The read starts before the delay and overlaps it: a read of 2 s with a delay of 1.5 s adds only
// about 0.5 s of waiting. The copy held by the lambda keeps the request alive during the wait even
// if _Download is replaced.
Routine MgrLevel::LoadSceneStreamRoutine(std::string scene, float delay) {
    _Download = engine::AssetBundle::LoadFromFileAsync(SceneBundleLocation(scene));
    auto read = _Download;
    co_await Seconds{delay};
    CleanUpBeforeLoad();
    engine::Until done{[read] { return read->isDone(); }};
    co_await done;
    auto bundle = TakeBundle(scene, false);
    if (!bundle) co_return;
    bool ok = false;
    co_await LoadInBackground(scene, &ok);
    if (!ok) ClearBusy();
    bundle->Unload(false);
}

Routine MgrLevel::LoadSceneStreamFadeRoutine(std::string scene, float delay) {
    _Download = engine::AssetBundle::LoadFromFileAsync(SceneBundleLocation(scene));
    auto read = _Download;
    co_await Seconds{delay};
    FadeScene::FadeToWhite();
    co_await Seconds{0.3f};
    CleanUpBeforeLoad();
    engine::Until done{[read] { return read->isDone(); }};
    co_await done;
    // Passes true, because the wait for the read took place behind the white fade.
    auto bundle = TakeBundle(scene, true);
    if (!bundle) co_return;
    bool ok = false;
    co_await LoadInBackground(scene, &ok);
    if (!ok) ClearBusy();
    FadeScene::FadeFromWhite();
    bundle->Unload(false);
}

Routine MgrLevel::LoadSceneViaLoadingRoutine(std::string scene, float delay, bool fadeIn) {
    co_await Seconds{delay};
    FadeScene::FadeToWhite();
    co_await Seconds{0.3f};
    CleanUpBeforeLoad();
    bool ok = false;
    co_await LoadInBackground("Loading", &ok);
    FadeScene::FadeFromWhite();
    co_await Seconds{1.f};
    FadeScene::FadeToWhite();
    co_await Seconds{0.3f};
    co_await LoadInBackground(scene, &ok);
    // A failed target load fades back even when fadeIn is false, so that the screen does not stay
    // white.
    if (fadeIn || !ok) FadeScene::FadeFromWhite();
    engine::Resources::UnloadUnusedAssets();
}

// Here "Loading" stays in view for as long as the read takes instead of a fixed second. That is
// why TakeBundle gets false: the fade back from white has already been started.
Routine MgrLevel::LoadSceneViaLoadingStreamRoutine(std::string scene, float delay) {
    _Download = engine::AssetBundle::LoadFromFileAsync(SceneBundleLocation(scene));
    auto read = _Download;
    co_await Seconds{delay};
    FadeScene::FadeToWhite();
    co_await Seconds{0.3f};
    CleanUpBeforeLoad();
    bool ok = false;
    co_await LoadInBackground("Loading", &ok);
    FadeScene::FadeFromWhite();
    engine::Until done{[read] { return read->isDone(); }};
    co_await done;
    auto bundle = TakeBundle(scene, false);
    if (!bundle) co_return;
    FadeScene::FadeToWhite();
    co_await LoadInBackground(scene, &ok);
    FadeScene::FadeFromWhite();
    bundle->Unload(false);
}

Routine MgrLevel::LoadSceneViaLoadingCachedRoutine(std::string scene, float delay, bool fadeIn) {
    _Download = engine::AssetBundle::LoadFromCacheOrDownload(SceneBundleLocation(scene), 0);
    auto read = _Download;
    co_await Seconds{delay};
    FadeScene::FadeToWhite();
    co_await Seconds{0.3f};
    CleanUpBeforeLoad();
    bool ok = false;
    co_await LoadInBackground("Loading", &ok);
    FadeScene::FadeFromWhite();
    engine::Until done{[read] { return read->isDone(); }};
    co_await done;
    auto bundle = TakeBundle(scene, false);
    if (!bundle) co_return;
    _SceneLoad = engine::SceneManager::LoadSceneAsync(scene);
    if (!_SceneLoad) {
        bundle->Unload(false);
        Abandon(false);
        co_return;
    }
    // Holding activation lets the target load while "Loading" is still displayed; the switch waits
    // for the white fade.
    _SceneLoad->allowSceneActivation = false;
    // Completion is not awaited, since activation is held back until after the fade: at progress
    // 0.84 the loop waits another frame, at 0.85 it moves on.
    while (!_SceneLoad->isDone() && _SceneLoad->progress() < 0.85f)
        co_await engine::NextFrame{};
    FadeScene::FadeToWhite();
    co_await Seconds{0.3f};
    _SceneLoad->allowSceneActivation = true;
    co_await Seconds{0.3f};
    _SceneLoad.reset();
    if (fadeIn) FadeScene::FadeFromWhite();
    bundle->Unload(false);
}
