/*
 * Builds the leave dialog from the shared layout helpers: shade, card, the question in two
 * languages and two picture buttons. All of it hangs under one root on the UI layer, with depths
 * 100 to 103 stacking shade, card, text and buttons in that order. The ConfirmView component is
 * added last, when the four objects it refers to exist.
 */
#include "content/screens/ScreenLayout.hpp"
#include "content/screens/ScreenScenes.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"
#include "screens/ConfirmView.hpp"

using namespace screens_layout;

// The leave dialog: a dimmed screen that swallows taps, a card asking the question, and the stay and
// leave buttons.
engine::GameObject& BuildConfirmView(engine::Scene& scene) {
    engine::GameObject& root = engine::GameObject::Create("ConfirmView", &scene);
    root.SetLayer("UI");
    const engine::Vec2 half = HalfScreen();

    engine::UITexture& dim =
        Fill(root, "Blocker", {}, 100, {half.x * 2, half.y * 2}, {0.1f, 0.08f, 0.05f, 0.55f});
    TapArea(dim.gameObject(), {half.x * 2, half.y * 2});

    Picture(root, "Panel", "confirm_panel", {0, 10, 0}, 101);
    engine::UILabel& chinese =
        Text(root, "_Chinese", "要离开吗？", {0, 95, 0}, 64, engine::Color::Hex(0x3A2A1EFF), 102);
    engine::UILabel& english =
        Text(root, "_English", "Leave this game?", {0, 95, 0}, 56, engine::Color::Hex(0x3A2A1EFF), 102);
    // Both questions occupy the same spot, so they start hidden; showing the two together would
    // print one over the other.
    chinese.gameObject().SetActive(false);
    english.gameObject().SetActive(false);

    engine::UITexture& stay = Picture(root, "closeButton", "confirm_stay", {-150, -110, 0}, 103);
    TapArea(stay.gameObject(), {150, 150});
    engine::UITexture& leave = Picture(root, "trueButton", "confirm_leave", {150, -110, 0}, 103);
    TapArea(leave.gameObject(), {150, 150});

    // The component gets the objects themselves, not their names, so renaming a node leaves these
    // links intact.
    ConfirmView& view = root.AddComponent<ConfirmView>();
    view._Chinese = chinese.gameObject();
    view._English = english.gameObject();
    view.closeButton = stay.gameObject();
    view.trueButton = leave.gameObject();
    return root;
}
