#include "content/Register.hpp"

#include "content/scenery/WaterScenery.hpp"
#include "engine/Core.hpp"

void RegisterContent() {
    RegisterAppContent();
    RegisterFieldContent();
    RegisterScreenContent();
    scenery_content::RegisterWaterScenery();
    // Until the splash screen exists, start on an empty scene.
    if (!engine::SceneManager::HasScene(kFirstScene))
        engine::SceneManager::RegisterScene(kFirstScene, [](engine::Scene&) {});
}
