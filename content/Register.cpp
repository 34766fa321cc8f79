#include "content/Register.hpp"

#include "content/promo/PromoContent.hpp"
#include "engine/Core.hpp"

void RegisterContent() {
    RegisterAppContent();
    RegisterFieldContent();
    RegisterScreenContent();
    RegisterPromoContent();
    // Until the splash screen exists, start on an empty scene.
    if (!engine::SceneManager::HasScene(kFirstScene))
        engine::SceneManager::RegisterScene(kFirstScene, [](engine::Scene&) {});
}
