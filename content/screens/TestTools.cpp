/*
 * Supplies the tools of the test build: a console object, a button template and the panel that
 * uses it. RegisterTestTools makes the first two available by name, while TestPanel is called by
 * the scene builders and adds its objects to their scene. The panel refers to its button by
 * template name only, so the registration has to come before the button is first made.
 */
#include "content/app/AppTemplate.hpp"
#include "content/screens/CornerButtons.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "content/screens/ScreenScenes.hpp"
#include "engine/Physics.hpp"
#include "engine/Render.hpp"
#include "engine/UI.hpp"
#include "screens/InAppButtonView.hpp"
#include "screens/QuickTest.hpp"
#include "screens/ShowFPS.hpp"
#include "screens/TestConsole.hpp"

using namespace screens_layout;

namespace {

// The log console with the frame-time label, made by App in the test model and kept across scenes.
engine::GameObject& BuildTestConsole(engine::Scene& scene) {
    engine::GameObject& root = engine::GameObject::Create("TestConsole", &scene);
    root.AddComponent<TestConsole>();
    root.AddComponent<ShowFPS>();
    return root;
}

// One button of the test panel: a grey button with its caption as the first child.
engine::GameObject& BuildTestButton(engine::Scene& scene) {
    engine::GameObject& root = engine::GameObject::Create("TestButton", &scene);
    root.SetLayer("UI");
    engine::GameObject& caption = Node(root, "Label");
    engine::UILabel& label = caption.AddComponent<engine::UILabel>();
    label.fontSize = 22;
    // One above the button picture's 70, so the caption is drawn over it.
    label.depth = 71;
    label.SetColor(engine::Color::White());
    engine::UITexture& tex = root.AddComponent<engine::UITexture>();
    tex.texture = engine::Texture::LoadOrPlaceholder(std::string(kPictures) + "test_button");
    tex.depth = 70;
    tex.MakePixelPerfect();
    TapArea(root, {200, 90});
    return root;
}

}  // namespace

void RegisterTestTools() {
    engine::Templates::Register("TestConsole", BuildTestConsole);
    engine::Templates::Register("TestButton", BuildTestButton);
}

namespace screens_layout {

void TestPanel(engine::Scene& scene, const std::string& nextLevel) {
    // Scene builders can call this unconditionally: outside the test model it adds nothing to the
    // scene.
    if (!TestModelChosen()) return;
    engine::GameObject::Create("QuickTest", &scene).AddComponent<QuickTest>().NextLevel = nextLevel;
    const engine::Vec2 half = HalfScreen();
    engine::GameObject& panel = Node(Ui(scene), "InAppButtonView", {-half.x + 110, -half.y + 55, 0});
    engine::UIAnchor& anchor = panel.AddComponent<engine::UIAnchor>();
    anchor.side = engine::UIAnchorSide::BottomLeft;
    // Repeats the 110 and 55 of the starting position above, so the node is already placed for the
    // same corner; change both together.
    anchor.pixelOffset = {110, 55};
    // The string has to match the name given to Templates::Register above.
    panel.AddComponent<InAppButtonView>()._ButtonPrefabs = "TestButton";
}

}  // namespace screens_layout
