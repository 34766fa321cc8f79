#include "content/Register.hpp"

#include "engine/Core.hpp"

void RegisterContent() {
    // The first scene: a plain sky-blue frame until the splash screen is built.
    engine::SceneManager::RegisterScene(
        "splash", [](engine::Scene& scene) { engine::GameObject::Create("Main Camera", &scene); });
}
