#include "content/app/LoadingScene.hpp"

void BuildLoadingScene(engine::Scene& scene) {
    engine::GameObject::Create("LoadingScreen", &scene);
}
