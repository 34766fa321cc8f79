/*
 * Registers a builder that assembles the "App" object tree from the options when the template is
 * instantiated, and adds or removes folders in PhysicsFS's search path.
 */
#include "AppTestSupport.hpp"

#include <physfs.h>

#include "app/MgrData.hpp"

void RegisterTestApp(TestAppOptions opt) {
    // The options are captured by value because the builder runs after RegisterTestApp has
    // returned.
    engine::Templates::Register("App", [opt](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("App", &scene);
        App& app = root.AddComponent<App>();
        app._ExportModel = opt.model;
        app._AssetType = opt.assets;
        app._FingerGesture = opt.gesture;
        app._DebugConsole = opt.console;
        if (opt.withData) {
            engine::GameObject& data = engine::GameObject::Create("MgrData", &scene);
            data.transform().SetParent(&root.transform(), false);
            data.AddComponent<MgrData>();
        }
        if (opt.withLanguage) {
            engine::GameObject& lang = engine::GameObject::Create("MgrLanguage", &scene);
            lang.transform().SetParent(&root.transform(), false);
            lang.AddComponent<MgrLanguage>().selectLanguage = opt.languages;
        }
        // Runs last, so it can override the fields and children made above.
        if (opt.extra) opt.extra(root);
        return root;
    });
}

void MountExtraAssets(const std::filesystem::path& folder) {
    // The 1 appends, so a file that an earlier mount provides under the same path still wins.
    PHYSFS_mount(folder.c_str(), "/", 1);
}

void UnmountExtraAssets(const std::filesystem::path& folder) {
    PHYSFS_unmount(folder.c_str());
}
