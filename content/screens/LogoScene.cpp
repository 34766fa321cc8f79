/*
 * Builds the logo scene: a sky-blue camera, a screen-sized logo object that takes taps, two
 * picture groups and three sparkles. LogoControl sits on that same logo object and receives both
 * groups after they are built. The sparkles carry their own delays and are not handed to it.
 */
#include "content/screens/ScreenScenes.hpp"

#include "content/screens/CornerButtons.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "engine/Physics.hpp"
#include "engine/Render.hpp"
#include "engine/UI.hpp"
#include "screens/LogoControl.hpp"
#include "screens/SpriteAnimation.hpp"

using namespace screens_layout;

namespace {

// A twinkling star; each one starts after its own delay.
void Sparkle(engine::GameObject& parent, const char* name, engine::Vec3 pos, float delay) {
    engine::GameObject& obj = Node(parent, name, pos);
    engine::UISprite& sprite = obj.AddComponent<engine::UISprite>();
    sprite.atlas = engine::SpriteAtlas::Load("Textures/screens/sparkle");
    sprite.spriteName = "sparkle_1";
    sprite.depth = 5;
    sprite.width = 90;
    sprite.height = 90;
    SpriteAnimation& anim = obj.AddComponent<SpriteAnimation>();
    // This is the frame name without its number, so it has to change together with sparkle_1 if
    // the atlas frames are renamed.
    anim.m_Prefix = "sparkle_";
    anim.m_Delay = delay;
    anim.m_StartHide = true;
    anim.m_DefaultDelta = 0.12f;
}

}  // namespace

// The game's own logo: the tractor slides down into the middle, the name banner pops up under it.
void BuildLogoScene(engine::Scene& scene) {
    MainCamera(scene, engine::Color::Hex(0x8ED6FFFF));
    engine::GameObject& ui = Ui(scene);

    engine::GameObject& logo = Node(ui, "Logo");
    TapArea(logo, {HalfScreen().x * 2, HalfScreen().y * 2});
    LogoControl& control = logo.AddComponent<LogoControl>();

    // On a 720-pixel-high screen the top edge is at y 360. The group starts at 700 with its
    // picture 60 higher, so the picture's centre begins at 760, above the visible area.
    engine::GameObject& newLogo = Node(logo, "NewLogo", {0, 700, 0});
    Picture(newLogo, "Picture", "logo_new", {0, 60, 0}, 1);
    engine::GameObject& oldLogo = Node(logo, "OldLogo", {0, -200, 0});
    Picture(oldLogo, "Banner", "logo_old", {}, 2);
    Text(oldLogo, "Name", "FARM KIDS", {0, 4, 0}, 64, engine::Color::Hex(0xE8383DFF), 3);
    oldLogo.SetActive(false);

    // The delays are 0.3 apart, so the stars light up in turn and not together.
    Sparkle(logo, "Sparkle1", {-330, 150, 0}, 4.3f);
    Sparkle(logo, "Sparkle2", {320, 60, 0}, 4.6f);
    Sparkle(logo, "Sparkle3", {-260, -160, 0}, 4.9f);

    BackKey(scene, BackType::Quit, "title");
    control.NewLogo = newLogo;
    control.OldLogo = oldLogo;
    control.During = 1;
}
