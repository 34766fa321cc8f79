#include "app/App.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "app/MgrAudio.hpp"
#include "app/MgrBundle.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLanguage.hpp"
#include "app/MgrLevel.hpp"
#include "app/MgrPrefab.hpp"
#include "app/MgrResource.hpp"
#include "app/MgrScene.hpp"
#include "app/MgrTool.hpp"
#include "engine/io/Resources.hpp"
#include "engine/io/Settings.hpp"
#include "engine/platform/Application.hpp"

namespace {
// Marks the run's persistent scene once its root exists. The root lives for the whole run, so once it
// is gone (the engine is shutting down and objects ask for managers as they go) no new one is made.
struct RootStarted : engine::SceneExtension {
    explicit RootStarted(engine::Scene&) {}
};

// The children the template "App" must hold, each with its manager; empty when both are there.
std::string MissingChildren(engine::GameObject& root) {
    std::string missing;
    auto need = [&]<class T>(const char* name, T*) {
        engine::Transform* child = root.transform().Find(name);
        if (child && child->gameObject().GetComponent<T>()) return;
        missing += (missing.empty() ? "\"" : " and \"") + std::string(name) + "\" with " + name;
    };
    need("MgrData", static_cast<MgrData*>(nullptr));
    need("MgrLanguage", static_cast<MgrLanguage*>(nullptr));
    return missing;
}
}  // namespace

App* App::Instance() {
    if (App* app = instance_.get()) return app;
    if (!engine::Engine::Exists() || engine::SceneManager::persistentScene().FindExt<RootStarted>())
        return nullptr;
    auto tmpl = engine::Resources::Load<engine::TemplateAsset>("App");
    if (!tmpl) {
        LogError("No template \"App\": the game cannot start");
        return nullptr;
    }
    engine::GameObject* obj = tmpl->Instantiate();
    if (!obj) return nullptr;
    obj->SetName("App");
    if (!instance_ && !obj->destroyPending()) instance_ = obj->GetComponent<App>();
    // Made once per run: a root that refused to start is not tried again.
    engine::SceneManager::persistentScene().Ext<RootStarted>();
    return instance_.get();
}

bool App::HasInstance() {
    return Instance() != nullptr;
}

MgrAudio* App::Audio() {
    HasInstance();
    return audio_.get();
}
MgrTool* App::Tool() {
    HasInstance();
    return tool_.get();
}
MgrData* App::Data() {
    HasInstance();
    return data_.get();
}
MgrLanguage* App::Language() {
    HasInstance();
    return language_.get();
}
MgrPrefab* App::Prefab() {
    HasInstance();
    return prefab_.get();
}
MgrResource* App::Resource() {
    HasInstance();
    return resource_.get();
}
MgrBundle* App::Bundle() {
    HasInstance();
    return bundle_.get();
}
MgrLevel* App::Level() {
    HasInstance();
    return level_.get();
}

MgrScene* App::Scene() {
    if (MgrScene* s = scene_.get()) return s;
    engine::GameObject& obj = engine::GameObject::Create("MgrScene");
    return &obj.AddComponent<MgrScene>();
}

void App::SetScene(MgrScene* scene) {
    if (!scene) {
        LogError("MgrScene Error!");
        return;
    }
    HasInstance();
    scene_ = scene;
}

void App::Awake() {
    // A second copy of the template would otherwise take over the managers and turn FirstRun
    // off for the rest of the run: it removes itself instead.
    if (instance_ && instance_.get() != this) {
        LogWarning("A second \"App\" was made and is removed; the first one stays");
        engine::Destroy(gameObject());
        return;
    }
    // Without its data and language managers the game cannot run a single scene: it does not start.
    if (const std::string missing = MissingChildren(gameObject()); !missing.empty()) {
        LogError("The template \"App\" has no child " + missing + ": the game cannot start");
        engine::Destroy(gameObject());
        engine::Application::Quit();
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    InitManagers();
    SetFrameRate();
    CheckFirstRun();
    ApplyExportModel();
    Log("<color=#ff0000>RELEASE</color>");
}

void App::InitManagers() {
    engine::GameObject& root = gameObject();
    engine::Transform* dataChild = root.transform().Find("MgrData");
    engine::Transform* languageChild = root.transform().Find("MgrLanguage");
    data_ = dataChild ? dataChild->gameObject().GetComponent<MgrData>() : nullptr;
    language_ = languageChild ? languageChild->gameObject().GetComponent<MgrLanguage>() : nullptr;

    tool_ = GetOrCreateManager<MgrTool>(root);
    resource_ = GetOrCreateManager<MgrResource>(root);
    bundle_ = GetOrCreateManager<MgrBundle>(root);
    audio_ = GetOrCreateManager<MgrAudio>(root);
    prefab_ = GetOrCreateManager<MgrPrefab>(root);
    level_ = GetOrCreateManager<MgrLevel>(root);
}

void App::SetFrameRate() {
    if (engine::Application::isMobile()) engine::Time::SetTargetFrameRate(60);
}

void App::CheckFirstRun() {
    if (!engine::Settings::HasKey("FirstRun")) {
        FirstRun = true;
        engine::Settings::SetString("FirstRun", "false");
    } else {
        FirstRun = false;
    }
}

void App::ApplyExportModel() {
    // The recogniser must outlive the scene it starts in, or the vehicle stops hearing
    // fingers after the first scene change.
    if (!_FingerGesture.empty())
        if (engine::GameObject* gesture = engine::Templates::Instantiate(_FingerGesture))
            engine::DontDestroyOnLoad(*gesture);

    switch (_ExportModel) {
        case ExportModel::Debug:
            if (MgrLanguage* language = language_.get()) language->type = LanguageSource::Player;
            if (!_DebugConsole.empty())
                if (engine::GameObject* console = engine::Templates::Instantiate(_DebugConsole))
                    engine::DontDestroyOnLoad(*console);
            Log("<color=#DC00FFFF>Test Model !</color>");
            engine::Log::SetEnabled(true);
            break;
        case ExportModel::Release:
            if (MgrLanguage* language = language_.get()) language->type = LanguageSource::System;
            Log("<color=#DC00FFFF>Release Model !</color>");
            engine::Log::SetEnabled(false);
            break;
    }
}

std::string App::ManagerObjectName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
