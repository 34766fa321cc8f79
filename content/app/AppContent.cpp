/*
 * Ties the names of the app's two templates and its loading scene to the functions that build
 * them.
 */
#include "content/Register.hpp"
#include "content/app/AppTemplate.hpp"
#include "content/app/LoadingScene.hpp"
#include "engine/Core.hpp"

void RegisterAppContent() {
    engine::Templates::Register("App", BuildAppTemplate);
    engine::Templates::Register("FingerGestures", BuildFingerGestures);
    engine::SceneManager::RegisterScene("Loading", BuildLoadingScene);
}
