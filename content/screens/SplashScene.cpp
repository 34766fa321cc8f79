/*
 * Builds the opening screen from a camera, one group holding the picture and the text label, and
 * the SplashScreen component that receives the group. Everything hangs under that group, so a
 * single activation shows it all.
 */
#include "content/screens/ScreenScenes.hpp"

#include "content/screens/ScreenLayout.hpp"
#include "engine/Render.hpp"
#include "screens/SplashScreen.hpp"

using namespace screens_layout;

// The brand screen: a white page on which the maker's bulb logo and name appear over the jingle.
void BuildSplashScene(engine::Scene& scene) {
    MainCamera(scene, engine::Color::White());

    engine::GameObject& bram = engine::GameObject::Create("Bram", &scene);
    bram.transform().SetPosition({0, 0.3f, 0});
    WorldPicture(&bram, scene, "Bulb", "Textures/screens/bram_logo", {-2.2f, 0, 0});
    engine::GameObject& name = engine::GameObject::Create("Name", &scene);
    name.transform().SetParent(&bram.transform(), false);
    name.transform().SetLocalPosition({1.3f, 0, 0});
    engine::TextLabel& label = name.AddComponent<engine::TextLabel>();
    label.text = "bramwick";
    label.fontSize = 110;
    label.SetColor(engine::Color::Hex(0x3D8BEAFF));
    // Hidden once its children are in place; the component below holds the reference through which
    // it can be shown.
    bram.SetActive(false);

    SplashScreen& splash = engine::GameObject::Create("SplashScreen", &scene).AddComponent<SplashScreen>();
    splash._Bram = bram;
}
