/*
 * Builds the corner buttons, the top-right row of page buttons and the back-key object. Visible
 * buttons hang under an anchor object at a screen corner, so their offsets count inward from that
 * corner: x is positive on the left side and negative on the right, and y is negative on both.
 * Each builder makes the pictures and tap areas, then passes references to the component that runs
 * the button.
 */
#include "content/screens/CornerButtons.hpp"

#include "content/screens/ScreenLayout.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"
#include "screens/ContactUs.hpp"
#include "screens/Home.hpp"
#include "screens/PrivacyButton.hpp"
#include "screens/Rate.hpp"

namespace screens_layout {

namespace {

// The corners follow the screen's edges; the buttons hang inward from them.
engine::GameObject& Corner(engine::Scene& scene, ButtonSide side) {
    const bool left = side == ButtonSide::TopLeft;
    const engine::Vec2 half = HalfScreen();
    // Each call creates a new corner object, so two buttons asked for on the same side do not push
    // each other aside. On a 1280 by 720 screen the left corner starts at (-640, 360) and the
    // right one at (640, 360).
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
    // The box is 114 wide, so a centre 57 in and 57 down makes it cover 0 to 114 from both edges,
    // flush with the corner. The right side mirrors x only.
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
    // Both padlocks share one spot, the open one a depth higher. It starts hidden so that the
    // closed one is what shows first.
    unlock.gameObject().SetActive(false);
    Home& home = button.AddComponent<Home>();
    home._LockSprite = lock.gameObject();
    home._UnlockSprite = unlock.gameObject();
    home._NextLevel = nextLevel;
    return home;
}

namespace {

constexpr engine::Color kCaption = engine::Color::Hex(0x3A2A1EFF);

// A caption under a corner icon, one per language.
engine::GameObject& Caption(engine::GameObject& parent, const char* name, const char* text) {
    // The caption is a child of the icon or its node, so it moves and hides with it. Depth 41 puts
    // it over the icons at 40.
    engine::UILabel& label = Text(parent, name, text, {0, -62, 0}, 22, kCaption, 41);
    return label.gameObject();
}

}  // namespace

PageButtonRow PageButtons(engine::Scene& scene) {
    // The three icons share one corner object and stand 100 apart, at x -275, -175 and -75. Their
    // tap areas are 96 wide, which leaves a gap of 4: the last covers -123 to -27, the middle one
    // -223 to -127.
    engine::GameObject& row = Node(Corner(scene, ButtonSide::TopRight), "PageButtons");

    Rate& rate = Node(row, "Rate").AddComponent<Rate>();
    engine::UITexture& star = Picture(rate.gameObject(), "OK", "icon_rate", {-275, -49, 0}, 40);
    TapArea(star.gameObject(), {96, 96});
    rate.OK = star.gameObject();
    rate._English = Caption(star.gameObject(), "_English", "Rate");
    rate._Chinese = Caption(star.gameObject(), "_Chinese", "评价");

    PrivacyButton& privacy = Node(row, "PrivacyButton").AddComponent<PrivacyButton>();
    engine::GameObject& ok = Node(privacy.gameObject(), "_OK", {-175, -49, 0});
    privacy._OK = ok;
    privacy._Center = Picture(ok, "_Center", "icon_privacy", {}, 40).gameObject();
    // Here the tap area sits on each language's node and not on the icon, so a tap needs one of
    // the two nodes to be switched on. Both start off.
    for (auto [name, text] : {std::pair{"_English", "Privacy"}, std::pair{"_Chinese", "隐私"}}) {
        engine::GameObject& shown = Node(ok, name);
        TapArea(shown, {96, 96});
        Caption(shown, "Caption", text);
        shown.SetActive(false);
        (std::string(name) == "_English" ? privacy._English : privacy._Chinese) = shown;
    }

    ContactUs& contact = Node(row, "ContactUs").AddComponent<ContactUs>();
    engine::GameObject& okContact = Node(contact.gameObject(), "_OK", {-75, -49, 0});
    contact._OK = okContact;
    engine::UITexture& mail = Picture(okContact, "_Center", "icon_contact", {}, 40);
    TapArea(mail.gameObject(), {96, 96});
    // One object fills both roles, because the mail icon is also what carries the tap area.
    contact._Center = mail.gameObject();
    contact._Button = mail.gameObject();
    contact._English = Caption(okContact, "_English", "Contact");
    contact._Chinese = Caption(okContact, "_Chinese", "联系我们");
    // These are plain pointers to components on the scene's objects. The row owns nothing and must
    // not be used after those objects are gone.
    return {&rate, &privacy, &contact};
}

// The object has no picture or tap area, so it is created directly in the scene and not under the
// UI root.
QuitApp& BackKey(engine::Scene& scene, BackType type, const std::string& levelName, LoadMode loadType) {
    QuitApp& quit = engine::GameObject::Create("QuitApp", &scene).AddComponent<QuitApp>();
    quit._BackType = type;
    quit.LevelName = levelName;
    quit._LoadType = loadType;
    return quit;
}

}  // namespace screens_layout
