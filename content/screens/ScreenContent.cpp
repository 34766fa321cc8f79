/*
 * Binds scene and template names to the functions that build them. Other code refers to a screen
 * by these strings, such as the selectscene passed to BackKey, so a name changed here must change
 * there too.
 */
#include "content/Register.hpp"
#include "content/screens/ScreenScenes.hpp"
#include "engine/Core.hpp"

void RegisterScreenContent() {
    engine::SceneManager::RegisterScene(kFirstScene, BuildSplashScene);
    engine::SceneManager::RegisterScene("logo", BuildLogoScene);
    engine::SceneManager::RegisterScene("title", BuildTitleScene);
    engine::SceneManager::RegisterScene("selectscene", BuildSelectScene);
    engine::SceneManager::RegisterScene("planeselect", BuildPlaneSelectScene);
    engine::Templates::Register("Confirm/ConfirmView", BuildConfirmView);
    engine::Templates::Register("Lock/NumLockView", BuildNumLockView);
    RegisterPageTemplates();
    RegisterTestTools();
    engine::Templates::Register("Prefabs/TitleSoil", BuildTitleSoil);
}
