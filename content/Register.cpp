/*
 * Fills the engine's registries area by area, the app's entries before the scenes, and falls back
 * to an empty first scene when no area has registered one.
 */
#include "content/Register.hpp"

#include "app/App.hpp"
#include "content/promo/PromoContent.hpp"
#include "engine/Core.hpp"

void RegisterSceneContent() {
    RegisterFieldContent();
    RegisterScreenContent();
    RegisterPromoContent();
    // Until the splash screen exists, start on an empty scene.
    if (!engine::SceneManager::HasScene(kFirstScene))
        engine::SceneManager::RegisterScene(kFirstScene, [](engine::Scene&) {});
}

void RegisterContent() {
    RegisterAppContent();
    RegisterSceneContent();
}

void RegisterContentAndStartApp(const std::function<void()>& registerApp,
                                const std::function<void()>& registerScenes) {
    registerApp();
    // Asked after registerApp, so an App made there counts.
    if (!App::HasInstance()) return;
    registerScenes();
}
