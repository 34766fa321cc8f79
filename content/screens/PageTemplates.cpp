/*
 * Builds the dialogs that cover a screen: four text pages registered as templates, the rating
 * prompt and the privacy consent. They share one structure, a shaded mask that catches taps, a
 * card above it with its own tap area, and the content on the card. Each sits in a UIPanel whose
 * depth decides which dialog lies on top. A component on the root receives references to the parts
 * it works with, and link targets come from OutboundLinks. The prompt and the consent are built
 * with their content switched off, while a text page is built switched on.
 */
#include "app/OutboundLinks.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "content/screens/ScreenScenes.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"
#include "screens/CenterRate.hpp"
#include "screens/PrivacyPolicy.hpp"
#include "screens/PrivacyView.hpp"

using namespace screens_layout;

namespace {

constexpr engine::Color kInk = engine::Color::Hex(0x3A2A1EFF);
constexpr engine::Color kShade = {0.1f, 0.08f, 0.05f, 0.55f};

// One row describes one text page. The name doubles as the key its template is registered under,
// contact selects both the icon and the kind of link, and chinese selects only the link's
// language, since the texts are already in the row.
struct PageText {
    const char* name;  // the template's name
    const char* title;
    const char* body;
    const char* link;  // caption of the link button
    bool contact;
    bool chinese;
};

const PageText kPages[] = {
    {"privacy_english", "Privacy",
     "This game asks for no names, photos or places.\nIt keeps only its own game progress on this "
     "device.\nGrown-ups can read the whole policy on the web.",
     "Full policy for grown-ups", false, false},
    {"privacy_chinese", "隐私政策",
     "本游戏不收集孩子的姓名、照片或位置。\n游戏进度只保存在这台设备上。\n家长可以在网页上阅读完整的隐私政策"
     "。",
     "家长阅读完整政策", false, true},
    {"contactus_en", "Contact us",
     "Questions or ideas? We would love to hear them.\nGrown-ups can write to us through our web page.",
     "Our page for grown-ups", true, false},
    {"contactus_cn", "联系我们", "有问题或建议？欢迎告诉我们。\n家长可以通过我们的网页联系我们。",
     "家长联系页面", true, true},
};

// A shaded mask over the whole screen that takes every tap not meant for the card.
engine::GameObject& Mask(engine::GameObject& root) {
    // The size is read once, when the dialog is built; nothing here follows a later change of the
    // screen size.
    const engine::Vec2 half = HalfScreen();
    engine::UITexture& mask = Fill(root, "_Mask", {}, 0, {half.x * 2, half.y * 2}, kShade);
    TapArea(mask.gameObject(), {half.x * 2, half.y * 2});
    return mask.gameObject();
}

// A card that swallows the taps on it, so they never reach the mask.
engine::GameObject& Card(engine::GameObject& root, const char* picture, engine::Vec2 size) {
    engine::UITexture& card = Picture(root, "Card", picture, {}, 1);
    // The picture is drawn at its own pixel size while the tap area is given by the caller, so new
    // card art of another size needs a new number there too.
    TapArea(card.gameObject(), size);
    return card.gameObject();
}

engine::GameObject& BuildPage(engine::Scene& scene, const PageText& page) {
    engine::GameObject& root = engine::GameObject::Create(page.name, &scene);
    root.SetLayer("UI");
    // Depth 40 lies above the rating prompt's 30 and below the number gate's 50, so a gate opened
    // over a page covers it.
    root.AddComponent<engine::UIPanel>().depth = 40;
    PrivacyPolicy& policy = root.AddComponent<PrivacyPolicy>();
    // The mask goes to the component as well, which lets it tell a tap beside the card from one on
    // it.
    policy._Mask = Mask(root);
    engine::GameObject& card = Card(root, "page_panel", {900, 560});
    Picture(card, "Icon", page.contact ? "icon_contact" : "icon_privacy", {-370, 215, 0}, 2);
    Text(card, "Title", page.title, {0, 222, 0}, 56, kInk, 2);
    engine::UILabel& body = Text(card, "Body", page.body, {0, 20, 0}, 34, kInk, 2);
    // The card's tap area is 900 wide, so 760 leaves 70 free on each side. The line breaks in the
    // text still apply; longer lines wrap.
    body.wrapWidth = 760;

    engine::UITexture& link = Picture(card, "_UrlButton", "page_link", {0, -200, 0}, 2);
    TapArea(link.gameObject(), {420, 96});
    Text(link.gameObject(), "Caption", page.link, {0, 6, 0}, 32, engine::Color::White(), 3);
    policy._UrlButton = link.gameObject();
    // For example, contactus_cn asks for Contact(true) and privacy_english for Privacy(false).
    policy._Url = page.contact ? OutboundLinks::Contact(page.chinese) : OutboundLinks::Privacy(page.chinese);

    // The button straddles the card's corner: its tap area reaches x 475 and y 305, 25 beyond the
    // card's 450 and 280. Its higher depth keeps it above both card and mask.
    engine::UITexture& close = Picture(card, "_CloseButton", "gate_close", {420, 250, 0}, 3);
    TapArea(close.gameObject(), {110, 110});
    policy._CloseButton = close.gameObject();
    return root;
}

// A round button with a word under it.
engine::GameObject& RoundButton(engine::GameObject& parent, const char* name, const char* picture,
                                engine::Vec3 pos, const char* caption) {
    engine::UITexture& button = Picture(parent, name, picture, pos, 4);
    // Used at x -150 and 150, these areas cover -230 to -70 and 70 to 230, so they stay apart. The
    // word hangs 108 below the centre, under the area's lower edge at 80.
    TapArea(button.gameObject(), {160, 160});
    Text(button.gameObject(), "Caption", caption, {0, -108, 0}, 34, kInk, 4);
    return button.gameObject();
}

}  // namespace

void RegisterPageTemplates() {
    // Each lambda keeps a reference to its row and runs later, when the template is created. That
    // works because kPages lives as long as the program; a table local to this function would
    // leave the references dangling.
    for (const PageText& page : kPages)
        engine::Templates::Register(page.name, [&page](engine::Scene& scene) -> engine::GameObject& {
            return BuildPage(scene, page);
        });
}

namespace screens_layout {

CenterRate& RatePrompt(engine::Scene& scene) {
    engine::GameObject& root = Node(Ui(scene), "CenterRate");
    root.AddComponent<engine::UIPanel>().depth = 30;
    CenterRate& rate = root.AddComponent<CenterRate>();
    // The content sits one level below the root, so it can be hidden while the object holding
    // CenterRate stays active.
    engine::GameObject& all = Node(root, "_All");
    rate._All = all;
    // The returned mask is not stored, so unlike on the text pages the component gets no reference
    // to it.
    Mask(all);
    engine::GameObject& card = Card(all, "rate_panel", {680, 440});
    const char* badges[] = {"badge_google", "badge_amazon", "badge_huawei"};
    // The badges share one spot and are meant to be shown one at a time. Their order in the array
    // is their index in _Platforms, so reordering the names changes which badge an index means.
    for (int i = 0; i < 3; ++i)
        rate._Platforms[i] = Picture(card, badges[i], badges[i], {-230, 10, 0}, 2).gameObject();
    // The vector is held by reference, so adding to it fills the component's own list. Each list
    // ends up with two labels, the line at y 40 first and the one at y -20 second.
    struct Lines {
        std::vector<engine::Ref<engine::GameObject>>& into;
        const char* first;
        const char* second;
    };
    for (const Lines& l : {Lines{rate._Chinese, "喜欢这个游戏吗？", "给我们评个分吧！"},
                           Lines{rate._ChineseTr, "喜歡這個遊戲嗎？", "給我們評個分吧！"},
                           Lines{rate._English, "Do you like the game?", "Please rate it!"}}) {
        for (auto [text, y] : {std::pair{l.first, 40.f}, std::pair{l.second, -20.f}}) {
            engine::UILabel& label = Text(card, "Text", text, {70, y, 0}, 40, kInk, 2);
            // The three languages overlap in the same two positions, so all six labels start
            // hidden.
            label.gameObject().SetActive(false);
            l.into.emplace_back(label.gameObject());
        }
    }
    rate._Late = Picture(card, "_Late", "confirm_stay", {-120, -135, 0}, 3).gameObject();
    TapArea(*rate._Late, {150, 150});
    rate._OK = Picture(card, "_OK", "confirm_leave", {120, -135, 0}, 3).gameObject();
    TapArea(*rate._OK, {150, 150});
    all.SetActive(false);
    return rate;
}

PrivacyView& ConsentView(engine::Scene& scene) {
    engine::GameObject& root = Node(Ui(scene), "PrivacyView");
    // Depth 60 is above the number gate's 50, so the consent covers the other dialogs built here.
    root.AddComponent<engine::UIPanel>().depth = 60;
    PrivacyView& view = root.AddComponent<PrivacyView>();
    engine::GameObject& body = Node(root, "_View");
    Mask(body);
    engine::GameObject& card = Card(body, "page_panel", {900, 560});
    Picture(card, "Icon", "icon_privacy", {-370, 215, 0}, 2);
    Text(card, "Title", "隐私政策", {0, 222, 0}, 56, kInk, 2);
    engine::UILabel& text =
        Text(card, "Body", "欢迎来到小小农场！\n开始之前，请家长阅读并同意我们的隐私政策。", {0, 90, 0}, 34,
             kInk, 2);
    text.wrapWidth = 760;
    // The link's tap area spans y -53 to 43 and the round buttons below start at -70, which leaves
    // 17 pixels between them.
    engine::UITexture& link = Picture(card, "_Url", "page_link", {0, -5, 0}, 2);
    TapArea(link.gameObject(), {420, 96});
    Text(link.gameObject(), "Caption", "阅读隐私政策", {0, 6, 0}, 34, engine::Color::White(), 3);
    view._Url = link.gameObject();
    view._Refuse = RoundButton(card, "_Refuse", "confirm_stay", {-150, -150, 0}, "拒绝");
    view._Agree = RoundButton(card, "_Agree", "confirm_leave", {150, -150, 0}, "同意");
    view._View = body;
    view.m_url = OutboundLinks::Consent();
    // Only the body is switched off. The root with PrivacyView stays active and holds the body in
    // _View, so it can bring the card up.
    body.SetActive(false);
    return view;
}

}  // namespace screens_layout
