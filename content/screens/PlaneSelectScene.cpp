/*
 * Builds the plane choice: hills and clouds at negative depths, three cards in front, and the two
 * ways back to selectscene, the corner button and the back key. Each card pairs a tap area with
 * PlaneBeSelected and a grow tween that starts switched off. A separate PlaneIsfreeChoose object
 * is added after the cards.
 */
#include "content/scenery/WaterScenery.hpp"
#include "content/screens/CornerButtons.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "content/screens/ScreenScenes.hpp"
#include "engine/Anim.hpp"
#include "engine/Render.hpp"
#include "engine/UI.hpp"
#include "screens/PlaneBeSelected.hpp"
#include "screens/PlaneIsfreeChoose.hpp"

using namespace screens_layout;

namespace {

// One plane card, named after the plane's template.
void PlaneCard(engine::GameObject& parent, const std::string& plane, const std::string& picture, float x) {
    // The object's name is the only thing on the card that says which plane it stands for, so it
    // has to stay equal to the template's name.
    engine::GameObject& card = Node(parent, plane, {x, -20, 0});
    Picture(card, "Card", "card", {}, 1);
    engine::GameObject& pic = Node(card, "Plane", {0, 10, 0});
    // Picture would look under the screens folder, so the texture is set up by hand to reach the
    // vehicle art.
    engine::UITexture& tex = pic.AddComponent<engine::UITexture>();
    tex.texture = engine::Texture::LoadOrPlaceholder("Textures/Vehicles/" + picture);
    tex.MakePixelPerfect();
    tex.depth = 2;
    TapArea(card, {300, 380});
    engine::TweenScale& grow = card.AddComponent<engine::TweenScale>();
    grow.from = {1, 1, 1};
    // At full growth a 300-wide card reaches 172.5 from its centre. Its neighbour, 330 away,
    // begins at 180, so the two still do not touch.
    grow.to = {1.15f, 1.15f, 1};
    grow.duration = 0.25f;
    grow.SetEnabled(false);
    card.AddComponent<PlaneBeSelected>();
}

}  // namespace

// The plane cards of a field whose crop is to be sprayed.
void BuildPlaneSelectScene(engine::Scene& scene) {
    MainCamera(scene, engine::Color::Hex(0x8ED6FFFF));
    engine::GameObject& ui = Ui(scene);
    const engine::Vec2 half = HalfScreen();
    Picture(ui, "Hills", "hill", {0, -half.y + 150, 0}, -9, {half.x * 2, 300});
    // The clouds stand at x -420, 0 and 420; i % 2 is 1 only for the middle one, which hangs 30
    // lower.
    for (int i = 0; i < 3; ++i)
        scenery_content::PlaneScreenClouds(
            Picture(ui, "Cloud", "cloud", {-420.f + 420 * i, half.y - 110 - 30 * (i % 2), 0}, -8)
                .gameObject());

    engine::GameObject& cards = Node(ui, "Planes");
    PlaneCard(cards, "yellowplane", "plane_yellow", -330);
    PlaneCard(cards, "redplane", "plane_red", 0);
    PlaneCard(cards, "blueplane", "plane_blue", 330);

    engine::GameObject::Create("PlaneIsfreeChoose", &scene).AddComponent<PlaneIsfreeChoose>();
    CornerButton(scene, ButtonSide::TopLeft, "selectscene");
    BackKey(scene, BackType::Title, "selectscene");
}
