#include "content/screens/CornerButtons.hpp"

#include "content/screens/ScreenLayout.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"
#include "screens/Home.hpp"

namespace screens_layout {

namespace {

// The corners follow the screen's edges; the buttons hang inward from them.
engine::GameObject& Corner(engine::Scene& scene, ButtonSide side) {
    const bool left = side == ButtonSide::TopLeft;
    const engine::Vec2 half = HalfScreen();
    engine::GameObject& corner =
        Node(Ui(scene), left ? "TopLeft" : "TopRight", {left ? -half.x : half.x, half.y, 0});
    corner.AddComponent<engine::UIAnchor>().side =
        left ? engine::UIAnchorSide::TopLeft : engine::UIAnchorSide::TopRight;
    return corner;
}

}  // namespace

AppUIButton& CornerButton(engine::Scene& scene, ButtonSide side, const std::string& nextLevel) {
    engine::GameObject& button = Node(Corner(scene, side), "AppUIButton");
    engine::BoxCollider2D& box = TapArea(button, {114, 114});
    box.SetOffset(side == ButtonSide::TopLeft ? engine::Vec2{57, -57} : engine::Vec2{-57, -57});
    engine::UITexture& pic = Picture(button, "back", "button_back", {}, 40);
    AppUIButton& corner = button.AddComponent<AppUIButton>();
    corner._Side = side;
    corner._NextLevel = nextLevel;
    corner.back = pic.gameObject();
    return corner;
}

Home& HomeButton(engine::Scene& scene, const std::string& nextLevel) {
    engine::GameObject& button = Node(Corner(scene, ButtonSide::TopLeft), "Home");
    TapArea(button, {114, 114}, {57, -57});
    engine::UITexture& lock = Picture(button, "Lock", "home_lock", {57, -57, 0}, 40);
    engine::UITexture& unlock = Picture(button, "Unlock", "home_unlock", {57, -57, 0}, 41);
    unlock.gameObject().SetActive(false);
    Home& home = button.AddComponent<Home>();
    home._LockSprite = lock.gameObject();
    home._UnlockSprite = unlock.gameObject();
    home._NextLevel = nextLevel;
    return home;
}

QuitApp& BackKey(engine::Scene& scene, BackType type, const std::string& levelName, LoadMode loadType) {
    QuitApp& quit = engine::GameObject::Create("QuitApp", &scene).AddComponent<QuitApp>();
    quit._BackType = type;
    quit.LevelName = levelName;
    quit._LoadType = loadType;
    return quit;
}

}  // namespace screens_layout
