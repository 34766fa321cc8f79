/*
 * Gives a scene a shortcut that works only when the App exists and its export model is Debug. Run
 * prefers the scene's own Event and otherwise loads NextLevel, logging the load mode by name.
 */
#include "screens/QuickTest.hpp"

#include "app/App.hpp"

const char* QuickTest::ModeName(LoadMode mode) {
    switch (mode) {
        case LoadMode::Default:
            return "Default";
        case LoadMode::FadeAsync:
            return "FadeAsync";
        case LoadMode::StreamAsync:
            return "StreamAsync";
        case LoadMode::StreamFadeAsync:
            return "StreamFadeAsync";
        case LoadMode::LoadingFadeAsync:
            return "LoadingFadeAsync";
        case LoadMode::LoadingStreamFadeAsync:
            return "LoadingStreamFadeAsync";
        case LoadMode::LoadingCacheStreamFadeAsync:
            return "LoadingCacheStreamFadeAsync";
        case LoadMode::LoadingCacheStreamFadeInAsync:
            return "LoadingCacheStreamFadeInAsync";
    }
    // Reached only by a value outside the enum; it keeps the log line in Run valid.
    return "";
}

void QuickTest::Run() {
    const App* app = App::Instance();
    if (!app || app->_ExportModel != ExportModel::Debug) return;
    // With Event set, NextLevel and loadType are ignored.
    if (Event) {
        Event();
        App::Log("quick test : event");
        return;
    }
    App::Log("quick test:  next level : " + NextLevel + "   loadType: " + ModeName(loadType));
    App::Level()->LoadLevel(NextLevel, 0, loadType);
}
