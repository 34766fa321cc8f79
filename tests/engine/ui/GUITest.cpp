/*
 * Checks the two ways of drawing UI, immediate-mode GUI calls and retained widgets under UIRoot,
 * mostly by rendering a frame and reading pixels back. GUI calls work inside the OnGUI pass, so
 * the tests hand a function to a probe component and let Step run it; state the function captures
 * by reference carries values between the test and the frames. GUI rectangles count y down from
 * the top, while pixels and touches count y up from the bottom, so most expectations convert
 * between the two. Widgets are placed in pixels from the screen centre instead. The last test
 * checks placement by raycast, not by pixel.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/RenderFixture.hpp"
#include "engine/ui/TouchFixture.hpp"

namespace engine::test {

namespace {
// Runs a function in the immediate-mode pass each frame.
class OnGuiProbe : public Component {
public:
    // May be left empty, in which case the pass does nothing. The tests capture locals by
    // reference, so those locals must be alive at each Step.
    std::function<void()> fn;
    void OnGUI() override {
        if (fn) fn();
    }
};
}  // namespace

TEST(GUI, WhiteFadeDrawsOverTheWorld) {
    HeadlessWorld w;
    MakeCamera(w, Color{0, 0, 1, 1});
    MakeSprite(w, SolidTexture(400, 400), {0, 0, 0}, Color{1, 0, 0, 1});
    float alpha = 0.5f;
    w.Create("fade").AddComponent<OnGuiProbe>().fn = [&] {
        GUI::color = Color{1, 1, 1, alpha};
        GUI::DrawTexture({0, 0, float(Screen::width()), float(Screen::height())}, Texture::White());
    };
    w.Step();
    // Half white over red: 0.5 * (1, 1, 1) + 0.5 * (1, 0, 0) = (1, 0.5, 0.5).
    ExpectPixel(160, 90, {1, 0.5f, 0.5f});
    alpha = 1;
    w.Step();
    ExpectPixel(160, 90, {1, 1, 1});
    alpha = 0;
    w.Step();
    // At alpha 0 the full-screen quad leaves the sprite below it untouched.
    ExpectPixel(160, 90, {1, 0, 0});
}

TEST(GUI, RectanglesAreTopLeftOrigin) {
    HeadlessWorld w;
    MakeCamera(w);
    w.Create("box").AddComponent<OnGuiProbe>().fn = [] {
        GUI::color = Color{0, 1, 0, 1};
        GUI::DrawTexture({0, 0, 20, 10}, Texture::White());
    };
    w.Step();
    // The box covers y 0..10 from the top, which is 170..180 from the bottom on a 180 px surface,
    // so 175 is inside it and 5 is not.
    ExpectPixel(5, 175, {0, 1, 0});  // top-left corner in screen (bottom-left) coordinates
    ExpectPixel(5, 5, {0, 0, 0});
}

TEST(GUI, ButtonIsTrueOnTheReleaseFrameOnly) {
    // A point at y 160 is 180 - 160 = 20 from the top, inside the button's 10..40; x 200 lies
    // outside its 10..90.
    struct Case {
        const char* name;
        Vec2 down, up;  // screen points (bottom-left origin)
        bool clicked;
    } cases[] = {
        {"press and release inside", {40, 160}, {45, 165}, true},
        {"released outside", {40, 160}, {200, 100}, false},
        {"pressed outside, released inside", {200, 100}, {40, 160}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w;
        std::vector<std::uint64_t> clicks;
        w.Create("ui").AddComponent<OnGuiProbe>().fn = [&] {
            // 10..90 x 10..40 from the top-left: screen y 140..170 on a 180 px surface.
            if (GUI::Button({10, 10, 80, 30}, "Clear")) clicks.push_back(Time::frameCount());
        };
        // One Step per phase gives press, move and release a frame each: 1, 2 and 3. That is where
        // the expected click frame 3 comes from.
        Input::InjectTouch(0, c.down, TouchPhase::Began);
        w.Step();
        Input::InjectTouch(0, c.up, TouchPhase::Moved);
        w.Step();
        Input::InjectTouch(0, c.up, TouchPhase::Ended);
        w.Step();
        // A fourth frame with no input, to show that the click does not repeat.
        w.Step();
        EXPECT_EQ(clicks, c.clicked ? std::vector<std::uint64_t>{3} : std::vector<std::uint64_t>{});
    }
}

TEST(GUI, ScrollViewClipsAndScrollsItsContent) {
    HeadlessWorld w;
    MakeCamera(w);
    Vec2 scroll{0, 0};
    w.Create("ui").AddComponent<OnGuiProbe>().fn = [&] {
        // The returned offset has to be stored and passed in again on the next pass, or the view
        // would not stay scrolled. The arguments are the view on screen, the offset, and the
        // content, here 500 px tall behind a 50 px window.
        scroll = GUI::BeginScrollView({100, 50, 100, 50}, scroll, {0, 0, 100, 500});
        GUI::color = Color{1, 0, 0, 1};
        GUI::DrawTexture({0, 0, 100, 20}, Texture::White());  // first row of the content
        GUI::color = Color{0, 1, 0, 1};
        GUI::DrawTexture({0, 20, 100, 480}, Texture::White());
        GUI::EndScrollView();
    };
    w.Step();
    // 55 from the top is 5 px into the view, so with no scroll it shows content y 5, in the red
    // row of 0..20.
    ExpectPixel(150, 180 - 55, {1, 0, 0});  // inside the view, first row
    ExpectPixel(150, 180 - 95, {0, 1, 0});
    ExpectPixel(150, 180 - 105, {0, 0, 0});  // below the view: clipped
    // A finger dragging up by 30 px scrolls the content up by 30.
    Input::InjectTouch(0, {150, 100}, TouchPhase::Began);
    w.Step();
    // From the top the finger goes from 80 to 50. Moving up raises scroll.y, so the row at 55 now
    // shows content y 5 + 30 = 35, which is green.
    Input::InjectTouch(0, {150, 130}, TouchPhase::Moved);
    w.Step();
    EXPECT_EQ(scroll, (Vec2{0, 30}));
    ExpectPixel(150, 180 - 55, {0, 1, 0});
}

TEST(GUI, CallsOutsideThePassWarnAndDoNothing) {
    TestWorld w;
    // Called straight from the test body, where no OnGUI pass is running: the button reports no
    // click, and the warning names the pass that is needed.
    EXPECT_FALSE(GUI::Button({0, 0, 10, 10}, "x"));
    GUI::Label({0, 0, 10, 10}, "x");
    EXPECT_TRUE(w.SawWarning("OnGUI"));
}

TEST(UIWidgets, DrawnAfterTheWorldInDepthOrderAndClipped) {
    HeadlessWorld w;  // 320 x 180
    MakeCamera(w, Color::Black());
    MakeSprite(w, SolidTexture(400, 400), {0, 0, 0}, Color{0, 0, 1, 1});  // covers the screen
    UIRoot& root = UIRoot::Get();
    GameObject& p = w.Create("panel");
    p.transform().SetParent(&root.transform(), false);
    auto& panel = p.AddComponent<UIPanel>();
    // Places a 60 x 60 widget centred px pixels from the panel's centre. Red thus covers screen x
    // 130..190 and green 150..210; they overlap at 160, and 200 is green alone.
    auto widget = [&](const char* name, Vec2 px, Color c, int depth) -> UITexture& {
        GameObject& g = w.Create(name);
        g.transform().SetParent(&p.transform(), false);
        g.transform().SetLocalPosition(Vec3(px, 0));
        auto& t = g.AddComponent<UITexture>();
        t.width = 60;
        t.height = 60;
        t.SetColor(c);
        t.depth = depth;
        return t;
    };
    widget("red", {0, 0}, {1, 0, 0, 1}, 2);
    auto& green = widget("green", {20, 0}, {0, 1, 0, 1}, 1);
    w.Step();
    ExpectPixel(160, 90, {1, 0, 0});        // red (depth 2) over green
    ExpectPixel(160 + 40, 90, {0, 1, 0});   // green alone
    ExpectPixel(160 + 100, 90, {0, 0, 1});  // the world sprite
    // Changing the depth of a live widget is enough to reorder it on the next frame.
    green.depth = 3;
    w.Step();
    ExpectPixel(160, 90, {0, 1, 0});
    panel.clipping = true;
    // Given as x, y, width, height from the panel's centre: x runs from -160 to 10, which is
    // screen x 0..170. 165 is therefore kept and 175 cut.
    panel.clipRegion = {-160, -90, 170, 180};  // up to 10 px right of the centre
    panel.alpha = 0.5f;
    w.Step();
    // The panel's alpha applies to each widget in turn: half red over blue gives (0.5, 0, 0.5),
    // and half green over that gives (0.25, 0.5, 0.25). Fading the finished panel as one image
    // would give (0, 0.5, 0.5).
    ExpectPixel(165, 90, {0.25f, 0.5f, 0.25f});  // faded green over faded red over blue
    ExpectPixel(175, 90, {0, 0, 1});             // clipped away
}

TEST(UIWidgets, SpriteWidgetMakesItselfPixelPerfect) {
    HeadlessWorld w;
    MakeCamera(w);
    auto atlas = SpriteAtlas::Pack({{"icon", SolidTexture(30, 20, {1, 1, 0, 1})}});
    GameObject& g = w.Create("icon");
    g.transform().SetParent(&UIRoot::Get().transform(), false);
    auto& s = g.AddComponent<UISprite>();
    s.atlas = atlas;
    s.spriteName = "icon";
    // Takes the size from the named atlas sprite, so atlas and spriteName are set first.
    s.MakePixelPerfect();
    EXPECT_EQ(s.width, 30);
    EXPECT_EQ(s.height, 20);
    w.Step();
    // A centred 30 x 20 widget reaches 15 px sideways and 10 px up: (14, 9) is just inside, 16
    // across just outside.
    ExpectPixel(160 + 14, 90 + 9, {1, 1, 0});
    ExpectPixel(160 + 16, 90, {0, 0, 0});
}

}  // namespace engine::test

namespace engine::test {

TEST(UIWidgets, AnchorKeepsACornerAsTheScreenChanges) {
    TouchWorld w;  // 1280 x 720
    GameObject& corner = w.Create("TopRight");
    corner.transform().SetParent(&UIRoot::Get().transform(), false);
    auto& anchor = corner.AddComponent<UIAnchor>();
    anchor.side = UIAnchorSide::TopRight;
    GameObject& button = w.Box("button", {-57, -57, 0}, {100, 100}, &corner.transform());
    button.SetLayer("UI");
    w.Step();
    EXPECT_EQ(UICamera::Raycast({1280 - 57, 720 - 57}), &button);
    // The anchor follows during the next Step. The button's centre moves from (1223, 663) to
    // (1863, 829), so the old point must now miss.
    Screen::SetResolution(1920, 886);
    w.Step();
    EXPECT_EQ(UICamera::Raycast({1920 - 57, 886 - 57}), &button);
    EXPECT_EQ(UICamera::Raycast({1280 - 57, 720 - 57}), nullptr);
}

}  // namespace engine::test
