/*
 * Builds the game's root object with its edition values and two manager children, and, as a
 * template of its own, the gesture object. The root refers to that second template by name instead
 * of creating it. Whether the root carries the debug or release model is worked out from the
 * command line and settings each time it is built.
 */
#include "content/app/AppTemplate.hpp"

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLanguage.hpp"
#include "app/OutboundLinks.hpp"
#include "engine/io/Settings.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/GestureRecognizer.hpp"

namespace {

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    engine::GameObject& child = engine::GameObject::Create(name, &parent.scene());
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

ExportModel ChosenModel() {
    return TestModelChosen() ? ExportModel::Debug : ExportModel::Release;
}

// The languages this edition offers: every language with a row in the device table, and English.
std::uint32_t EditionLanguages() {
    std::uint32_t mask = 0;
    // Bit v stands for the language with enum value v, both ends included: values 2 to 4, say,
    // would give 4 + 8 + 16 = 28. A value must stay below 32 to fit the mask.
    for (int v = static_cast<int>(LanguageType::Chinese); v <= static_cast<int>(LanguageType::Dutch); ++v)
        mask |= 1u << v;
    return mask;
}

}  // namespace

bool TestModelChosen() {
    // Either source is enough, so a stored "debug" still counts when the command line names
    // another model. The match is exact, capitals included.
    return engine::Application::commandLine().model == "debug" ||
           engine::Settings::GetString("ExportModel") == "debug";
}

engine::GameObject& BuildAppTemplate(engine::Scene& scene) {
    engine::GameObject& root = engine::GameObject::Create("App", &scene);
    App& app = root.AddComponent<App>();
    app._ExportType = ExportType::GoogleFree;
    app._AssetType = AssetType::Resource;
    app._ExportModel = ChosenModel();
    app._AppID = 1021;
    app._UseKidLock = true;
    // Must equal the name under which RegisterAppContent registers BuildFingerGestures.
    app._FingerGesture = "FingerGestures";
    app._DebugConsole = "TestConsole";
    // The rate pages come from the one link table, like every address the game opens.
    app._RateUrlGoogleFree = OutboundLinks::Rate(ExportType::GoogleFree);
    app._RateUrlGooglePaid = OutboundLinks::Rate(ExportType::GooglePaid);
    app._RateUrlAmazonFree = OutboundLinks::Rate(ExportType::AmazonFree);
    app._RateUrlAmazonPaid = OutboundLinks::Rate(ExportType::AmazonPaid);
    app._RateUrlHuaWeiFree = OutboundLinks::Rate(ExportType::HuaWeiFree);
    app._RateUrlHuaWeiPaid = OutboundLinks::Rate(ExportType::HuaWeiPaid);
    app._RateUrlApplePay = OutboundLinks::Rate(ExportType::ApplePay);

    Child(root, "MgrData").AddComponent<MgrData>().isCachaAD = true;
    MgrLanguage& language = Child(root, "MgrLanguage").AddComponent<MgrLanguage>();
    language.selectLanguage = EditionLanguages();
    language.type = LanguageSource::System;
    return root;
}

engine::GameObject& BuildFingerGestures(engine::Scene& scene) {
    engine::GameObject& root = engine::GameObject::Create("FingerGestures", &scene);
    root.AddComponent<engine::GestureRecognizer>();
    return root;
}
