/*
 * Registers the scene's controller with App; overrides of Awake must call it.
 */
#include "app/MgrScene.hpp"

#include "app/App.hpp"

void MgrScene::Awake() {
    App::SetScene(this);
}
