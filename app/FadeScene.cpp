/*
 * Fades a white rectangle over the whole screen. The static calls fetch or make the one overlay
 * and pass Begin a starting alpha and a direction, which OnGUI then applies as it draws.
 */
#include "app/FadeScene.hpp"

#include "engine/render/Screen.hpp"
#include "engine/ui/GUI.hpp"

FadeScene* FadeScene::Instance() {
    if (FadeScene* f = instance_.get()) return f;
    engine::GameObject& obj = engine::GameObject::Create("Fade Scene");
    return &obj.AddComponent<FadeScene>();
}

void FadeScene::Awake() {
    if (!instance_) instance_ = this;
}

void FadeScene::Begin(float alpha, float direction) {
    engine::DontDestroyOnLoad(gameObject());
    _Color = engine::Color{1, 1, 1, alpha};
    _Direction = direction;
    _Texture = engine::Texture::WhiteShared();
}

void FadeScene::FadeToWhite() {
    Instance()->Begin(0, 1);
}

void FadeScene::FadeFromWhite() {
    Instance()->Begin(1, -1);
}

void FadeScene::HoldWhite() {
    Instance()->Begin(1, 1);
}

void FadeScene::OnGUI() {
    // The clamp lets HoldWhite hold: from 1 with direction 1 alpha cannot rise further.
    _Color.a = engine::Clamp01(_Color.a + _Direction * 3.f * engine::Time::deltaTime());
    engine::GUI::color = _Color;
    engine::GUI::DrawTexture(
        {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())},
        _Texture ? _Texture.get() : engine::Texture::White());
    // GUI::color is shared state, so it is reset to keep the fade from tinting later drawing.
    engine::GUI::color = engine::Color::White();
}
