#pragma once
#include <string>
#include <string_view>

#include "engine/Core.hpp"

class MgrTool;
class MgrData;
class MgrLanguage;
class MgrResource;
class MgrBundle;
class MgrAudio;
class MgrPrefab;
class MgrLevel;
class MgrScene;

// Store edition of a build; chooses the rate page, the promotion lists and the privacy pages.
enum class ExportType {
    GoogleFree = 0,
    GooglePaid = 1,
    AmazonFree = 2,
    AmazonPaid = 3,
    HuaWeiFree = 4,
    HuaWeiPaid = 5,
    ApplePay = 6
};
// Release behaviour or the test build's (on-screen log console, test shortcuts).
enum class ExportModel { Release = 0, Debug = 1 };
// Whether templates and scenes come from the resource folders or from asset bundles.
enum class AssetType { Resource = 0, Bundle = 1 };

// The one root of the running game. Made on first use from the resource template "App", kept across
// scene loads, it creates (or takes from its template) every manager and hands them out through the
// static accessors; each accessor creates the root first when needed. It also carries the edition
// settings the other parts of the game read. The accessors are for creation steps and later callbacks:
// inside a scene or template builder the root's own creation step would wait for the builder to end.
class App : public engine::Component {
public:
    // Registered template names; empty means not set.
    std::string _FingerGesture;  // the gesture recogniser, instantiated at start-up
    std::string _DebugConsole;   // the on-screen log console, test model only
    ExportType _ExportType = ExportType::GoogleFree;
    AssetType _AssetType = AssetType::Resource;
    ExportModel _ExportModel = ExportModel::Release;
    int _AppID = 0;  // this game's number in the promotion lists (left out of them)
    std::string _RateUrlApplePay, _RateUrlGoogleFree, _RateUrlAmazonFree, _RateUrlHuaWeiFree,
        _RateUrlGooglePaid, _RateUrlAmazonPaid, _RateUrlHuaWeiPaid;
    bool _UseKidLock = false;  // links that leave the game pass the parental number gate first

    // True when this start is the first one on the device (settings key "FirstRun").
    static inline bool FirstRun = false;

    // The root; instantiates the template "App" when there is none (null only when the template is missing).
    static App* Instance();
    // Creates the root when needed; false only when it cannot be made.
    static bool HasInstance();

    static MgrAudio* Audio();
    static MgrTool* Tool();
    static MgrData* Data();
    static MgrLanguage* Language();
    static MgrPrefab* Prefab();
    static MgrResource* Resource();
    static MgrBundle* Bundle();
    static MgrLevel* Level();

    // The registered scene controller; when it is gone, a plain one on a new object "MgrScene".
    // Does not create the root.
    static MgrScene* Scene();
    // Registers the scene controller; null logs "MgrScene Error!" and keeps the previous one.
    static void SetScene(MgrScene* scene);

    // The first T on the parent or below it; otherwise a new child object named after T carrying a T.
    template <class T>
    static T* GetOrCreateManager(engine::GameObject& parent);

    static void Log(std::string_view msg) { engine::Log::Info(msg); }
    static void LogError(std::string_view msg) { engine::Log::Error(msg); }
    static void LogWarning(std::string_view msg) { engine::Log::Warning(msg); }

protected:
    void Awake() override;

private:
    void InitManagers();
    void SetFrameRate();
    void CheckFirstRun();
    void ApplyExportModel();
    static std::string ManagerObjectName(const std::type_info& type);

    static inline engine::Ref<App> instance_;
    static inline engine::Ref<MgrTool> tool_;
    static inline engine::Ref<MgrData> data_;
    static inline engine::Ref<MgrLanguage> language_;
    static inline engine::Ref<MgrResource> resource_;
    static inline engine::Ref<MgrBundle> bundle_;
    static inline engine::Ref<MgrAudio> audio_;
    static inline engine::Ref<MgrPrefab> prefab_;
    static inline engine::Ref<MgrLevel> level_;
    static inline engine::Ref<MgrScene> scene_;
};

template <class T>
T* App::GetOrCreateManager(engine::GameObject& parent) {
    if (T* found = parent.GetComponentInChildren<T>(true)) return found;
    engine::GameObject& obj = engine::GameObject::Create(ManagerObjectName(typeid(T)), &parent.scene());
    obj.transform().SetParent(&parent.transform(), false);
    return &obj.AddComponent<T>();
}
