/*
 * Builds the widget trees of the promotion UI in code and hands their parts to the components that
 * run them. The view, tile and poster builders are registered under template paths, and the view
 * carries the tile and poster paths as strings, so registration has to come before anything asks
 * for those templates. The button and the icon panel skip the templates and go straight under a
 * screen's UI root. In each tree the child objects are made first and then assigned to the
 * component's fields, and the slide tweens are added disabled.
 */
#include "content/promo/PromoContent.hpp"

#include "content/screens/ScreenLayout.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"
#include "engine/render/Screen.hpp"
#include "promo/AdButton.hpp"
#include "promo/AdItem.hpp"
#include "promo/AdView.hpp"
#include "promo/AiAdPanel.hpp"
#include "promo/FixAdView.hpp"
#include "promo/PosterMove.hpp"

using namespace screens_layout;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

namespace {

// The view and its templates take their depths as offsets from this one: backdrop +0, tile and
// poster parts +2 to +6, title +20, close button +21. Changing this number moves them together and
// keeps the gaps.
constexpr int kViewDepth = 200;
const Color kInk = Color::Hex(0x3A2A1EFF);

// Screen height in units of a 1024-wide layout.
float LayoutHeight() {
    // For example a 2048 by 1536 screen gives 1536 * 1024 / 2048 = 768. Casting before the
    // division keeps the fraction; the width must not be zero.
    return static_cast<float>(engine::Screen::height()) * 1024.f /
           static_cast<float>(engine::Screen::width());
}

// The turning dots shown while a picture loads.
GameObject& LoadingMark(GameObject& parent, Vec3 at, int depth) {
    engine::UITexture& dots = Picture(parent, "_Loading", "promo_loading", at, depth);
    auto& spin = dots.gameObject().AddComponent<engine::TweenRotation>();
    // One whole turn, so the end looks like the start and the loop shows no jump.
    spin.from = 0;
    spin.to = -360;
    spin.duration = 1.2f;
    spin.style = engine::UITweener::Style::Loop;
    // Keeps the mark turning while the game's time scale is 0.
    spin.ignoreTimeScale = true;
    return dots.gameObject();
}

// A picture widget that shows nothing until its picture arrives.
engine::UITexture& EmptyPicture(GameObject& obj, Vec2 size, Vec2 pivot, int depth) {
    auto& tex = obj.AddComponent<engine::UITexture>();
    tex.width = size.x;
    tex.height = size.y;
    tex.pivot = pivot;
    tex.depth = depth;
    // The widget has its full size from the start, so without the clear colour it could show as a
    // blank box.
    tex.SetColor(Color::Clear());
    return tex;
}

// The root carries the picture itself, with its pivot at the top centre, so a tile hangs down from
// its position. The 100-high picture covers y 0 to -100, which is why the tap area, the empty tile
// and the loading mark centre on -50 and the name sits below at -114.
GameObject& BuildAdItem(Scene& scene) {
    GameObject& root = GameObject::Create("AdItem", &scene);
    root.SetLayer("UI");
    EmptyPicture(root, {100, 100}, {0.5f, 1}, kViewDepth + 5);
    TapArea(root, {100, 100}, {0, -50});
    AdItem& item = root.AddComponent<AdItem>();
    // The empty tile lies one depth under the picture and the loading mark one above it, so an
    // arrived picture covers the empty tile.
    item._Empty = Picture(root, "_Empty", "promo_tile_empty", {0, -50, 0}, kViewDepth + 4).gameObject();
    item._Loading = LoadingMark(root, {0, -50, 0}, kViewDepth + 6);
    item._IconName = Text(root, "_IconName", "", {0, -114, 0}, 18, kInk, kViewDepth + 5);
    return root;
}

// Unlike a tile, a poster is centred on its position, so its parts need no offset.
GameObject& BuildAdPoster(Scene& scene) {
    GameObject& root = GameObject::Create("AdPoster", &scene);
    root.SetLayer("UI");
    EmptyPicture(root, {556, 268}, {0.5f, 0.5f}, kViewDepth + 3);
    TapArea(root, {556, 268});
    AdPoster& poster = root.AddComponent<AdPoster>();
    poster._Empty = Picture(root, "_Empty", "promo_poster_empty", {}, kViewDepth + 2).gameObject();
    poster._Loading = LoadingMark(root, {}, kViewDepth + 6);
    return root;
}

// The view, in a 1024-wide layout (AdView scales it to the screen): a dimmed backdrop that swallows
// taps, the list window below the title bar with the poster row and the tile grid, and the close
// button at the top left.
GameObject& BuildAdView(Scene& scene) {
    GameObject& root = GameObject::Create("AdView", &scene);
    root.SetLayer("UI");
    // With h = 768 the top edge of the screen is at y 384 and the bottom edge at -384.
    const float h = LayoutHeight();
    // The screen and a little more (a backdrop far larger than the screen costs the software surface
    // a screen-sized copy per frame).
    engine::UITexture& back = Fill(root, "Backdrop", {}, kViewDepth, {1040, h + 20}, Color::Hex(0xFFF4D6FF));
    TapArea(back.gameObject(), {1040, h + 20});

    // The list's origin is the top edge of the screen, so its children count downwards in negative
    // y.
    GameObject& list = Node(root, "_MoveView", {0, h / 2, 0});
    auto& panel = list.AddComponent<engine::UIPanel>();
    panel.depth = kViewDepth + 1;
    list.AddComponent<FixAdView>();
    // Centred at -2000 with height 4000, the area runs from the list's origin down and is wider
    // than the layout, so touches between the tiles still land on the list.
    TapArea(list, {2400, 4000}, {0, -2000});
    GameObject& posters = Node(list, "_PosterMove", {0, -40, 0});
    posters.AddComponent<PosterMove>();
    // Measured from the list's origin: with h = 768 the bar sits at -767, one unit above the
    // bottom edge.
    engine::UITexture& footer =
        Fill(list, "_Down", {0, 1 - h, 0}, kViewDepth + 2, {1024, 20}, Color::Hex(0x6CC04AFF));
    // With a top pivot the bar hangs down from its position instead of straddling it.
    footer.pivot = {0.5f, 1};

    Picture(root, "Title", "promo_title", {0, h / 2 - 30, 0}, kViewDepth + 20);
    engine::UITexture& close = Picture(root, "_Close", "gate_close", {-470, h / 2 - 40, 0}, kViewDepth + 21);
    close.gameObject().transform().SetLocalScale({0.8f, 0.8f, 1});
    TapArea(close.gameObject(), {110, 110});

    AdView& view = root.AddComponent<AdView>();
    // Both paths must match the strings in RegisterPromoContent; the compiler does not check them.
    view._AdItem = "Ad/AdItem";
    view._AdPoster = "Ad/AdPoster";
    view._Close = close.gameObject();
    view._MoveView = list;
    view._PosterMove = posters;
    view._Down = footer.gameObject();
    return root;
}

// The icon's little wiggle, played by AiAdPanel once its picture shows.
std::shared_ptr<engine::AnimatorController> IconController() {
    // The idle clip has no tracks, so it only gives the icon a state to rest in.
    auto idle = std::make_shared<engine::AnimationClip>("Idle");
    idle->length = 1;
    idle->loop = true;
    auto wiggle = std::make_shared<engine::AnimationClip>("Rotetion");
    // Each swing is smaller than the last, and the final key is 0 at the clip's full 0.6 s, so the
    // icon is upright when Idle takes over.
    wiggle->tracks.push_back({engine::AnimatedProperty::Rotation,
                              engine::AnimationCurve::Polyline(
                                  {{0, 0}, {0.1f, 14}, {0.25f, -12}, {0.4f, 8}, {0.5f, -4}, {0.6f, 0}})});
    wiggle->length = 0.6f;
    auto ctl = std::make_shared<engine::AnimatorController>("AiAdIcon");
    ctl->AddState("Idle", idle);
    // The state name is matched as text, so this spelling has to stay the same here, in the
    // transition and wherever the state is played.
    ctl->AddState("Rotetion", wiggle);
    ctl->AddTransition("Rotetion", "Idle").ExitAt(1);
    return ctl;
}

// The offsets add up from the right edge: the button starts at half.x - 110 + 260 = half.x + 150,
// where its 150-wide picture is fully off the screen, and slides in to half.x - 110.
void PlaceAdButton(GameObject& ui) {
    const Vec2 half = HalfScreen();
    GameObject& edge = Node(ui, "AdButton", {half.x, -40, 0});
    GameObject& frame = Node(edge, "Ad", {-110, 0, 0});
    GameObject& button = Node(frame, "Button", {260, 0, 0});
    EmptyPicture(button, {150, 150}, {0.5f, 0.5f}, 31);
    TapArea(button, {180, 180});
    Picture(button, "Frame", "promo_frame", {}, 30);
    auto& slide = button.AddComponent<engine::TweenPosition>();
    slide.from = {260, 0, 0};
    slide.to = {0, 0, 0};
    slide.duration = 0.5f;
    // Left off so the button waits outside until the slide is enabled.
    slide.SetEnabled(false);
    AdButton& ad = edge.AddComponent<AdButton>();
    ad._Button = button;
    ad._Ad = frame;
    ad._Tween = slide;
    // This curve passes its end by 8 percent at 0.7 and settles back; the other one eases in
    // without passing it.
    ad._UpAni = engine::AnimationCurve::Polyline({{0, 0}, {0.7f, 1.08f}, {1, 1}});
    ad._DownAni = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// The bar rests 61.1 below the top edge and starts 220 higher, which puts the 82-high icons above
// the screen until the slide runs.
void PlaceIconPanel(GameObject& ui) {
    const Vec2 half = HalfScreen();
    GameObject& corner = Node(ui, "AiAd", {-half.x, half.y, 0});
    GameObject& frame = Node(corner, "_Ad", {200, -61.1f, 0});
    GameObject& bar = Node(frame, "Bar", {0, 220, 0});
    engine::UITexture& bg = Picture(bar, "_BG", "promo_bar", {}, 20);
    auto& slide = bar.AddComponent<engine::TweenPosition>();
    slide.from = {0, 220, 0};
    slide.to = {0, 0, 0};
    slide.duration = 0.6f;
    slide.method = engine::UITweener::Method::BounceOut;
    slide.SetEnabled(false);
    AiAdPanel& panel = corner.AddComponent<AiAdPanel>();
    panel._Ad = frame;
    panel._BG = bg.gameObject();
    panel._TweenPosition = slide;
    // The three animators are given this one controller, so a change to its clips reaches every
    // icon.
    auto controller = IconController();
    for (int i = 0; i < 3; ++i) {
        // Gives x -110, 0 and 110, which leaves 28 units between the 82-wide icons.
        GameObject& icon = Node(bar, "Icon" + std::to_string(i), {(i - 1) * 110.f, 0, 0});
        EmptyPicture(icon, {82, 82}, {0.5f, 0.5f}, 22);
        TapArea(icon, {82, 82});
        icon.AddComponent<engine::Animator>().SetController(controller);
        AiAdIcon& ai = icon.AddComponent<AiAdIcon>();
        engine::UITexture& empty = Picture(icon, "_Empty", "promo_tile_empty", {}, 21);
        empty.gameObject().transform().SetLocalScale({0.82f, 0.82f, 1});
        ai._Empty = empty.gameObject();
        ai._Loading = LoadingMark(icon, {}, 23);
        // The loop count and the size of _Icons belong together: with fewer than three slots this
        // would write past the end.
        panel._Icons[static_cast<std::size_t>(i)] = ai;
    }
}

}  // namespace

void RegisterPromoContent() {
    engine::Templates::Register("Ad/AdView", BuildAdView);
    engine::Templates::Register("Ad/AdItem", BuildAdItem);
    engine::Templates::Register("Ad/AdPoster", BuildAdPoster);
}

void PlacePromotion(Scene&, GameObject& ui) {
    PlaceAdButton(ui);
    PlaceIconPanel(ui);
}
