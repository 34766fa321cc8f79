/*
 * Draws controls and answers touches within the same call, so no control objects exist between
 * frames. BeginPass and EndPass bracket the calls; outside them the controls do nothing but log
 * one warning. What lasts from frame to frame is the text cache and the place where each finger
 * went down. Coordinates run from the top left with y down, and scroll views stack an offset and a
 * clip that drawing, buttons and nested views read.
 */
#include "engine/ui/GUI.hpp"

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/TextImage.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Input.hpp"

namespace engine {

namespace {
struct ScrollFrame {
    Rect position;
    Vec2 offset;  // added to content coordinates
    std::optional<Rect> clip;
};

struct CachedText {
    TextImage image;
    std::uint64_t lastFrame = 0;
};

struct State {
    bool inPass = false;
    bool warned = false;
    std::vector<ScrollFrame> scroll;
    // Keyed by text, then font size and wrap width in whole units.
    std::map<std::pair<std::string, std::pair<int, int>>, CachedText> texts;
    std::map<int, Vec2> pressStart;  // per finger, GUI coordinates
} g;

bool Check() {
    if (g.inPass) return true;
    if (!g.warned) Log::Warning("GUI calls work only inside OnGUI");
    g.warned = true;
    return false;
}

Vec2 ToGui(Vec2 screen) {
    // Screen y runs upwards, so on a screen 600 high a touch at y = 580 becomes 20.
    return {screen.x, static_cast<float>(Screen::height()) - screen.y};
}

Vec2 Offset() {
    // Reading the innermost view is enough, because BeginScrollView works the outer offset and
    // clip into each frame it pushes.
    return g.scroll.empty() ? Vec2{} : g.scroll.back().offset;
}
std::optional<Rect> Clip() {
    return g.scroll.empty() ? std::nullopt : g.scroll.back().clip;
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Quad(Rect r, const Texture* tex, Color c, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
    auto* m = RenderModule::Get();
    // Nothing is emitted when no drawing is under way, yet Button and BeginScrollView still handle
    // touches then.
    if (!m || !m->drawing() || c.a <= 0) return;
    Vec2 o = Offset();
    float x0 = r.x + o.x, y0 = r.y + o.y, x1 = x0 + r.w, y1 = y0 + r.h;
    DrawVertex v[6] = {{{x0, y0}, {uv0.x, uv0.y}, c}, {{x1, y0}, {uv1.x, uv0.y}, c},
                       {{x1, y1}, {uv1.x, uv1.y}, c}, {{x0, y0}, {uv0.x, uv0.y}, c},
                       {{x1, y1}, {uv1.x, uv1.y}, c}, {{x0, y1}, {uv0.x, uv1.y}, c}};
    m->AddScreenTriangles(tex, v, 6, Clip());
}

TextImage& Text(const std::string& text, int size, float wrap) {
    // Wraps of 100.2 and 100.9 share one entry, so Update gets the exact width on each call. The
    // returned reference stays valid while other texts are added, since map nodes do not move.
    auto& e = g.texts[{text, {size, static_cast<int>(wrap)}}];
    e.image.Update(text, size, wrap);
    e.lastFrame = Time::frameCount();
    return e.image;
}

void DrawText(Rect r, const std::string& text, const GUIStyle& s) {
    if (text.empty()) return;
    TextImage& img = Text(text, s.fontSize, s.wordWrap ? r.w : 0);
    if (!img.texture()) return;
    Vec2 size = img.size();
    // The alignment value counts three columns per row from the upper left: 5 gives column 2 and
    // row 1, which is right-aligned and vertically centred.
    int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float x = r.x + (col == 0 ? 0 : col == 1 ? (r.w - size.x) / 2 : r.w - size.x);
    float y = r.y + (row == 0 ? 0 : row == 1 ? (r.h - size.y) / 2 : r.h - size.y);
    // Whole coordinates keep the text image's texels lined up with the screen's pixels.
    Quad({std::floor(x), std::floor(y), size.x, size.y}, img.texture().get(), Mul(s.textColor, GUI::color));
}
}  // namespace

const GUIStyle& GUI::buttonStyle() {
    static const GUIStyle s{14, TextAnchor::MiddleCenter, false, Color::White()};
    return s;
}

void GUI::BeginPass() {
    g.inPass = true;
    g.scroll.clear();
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        // Recorded before any control runs, so a button can react in the very frame the finger
        // goes down.
        if (t.phase == TouchPhase::Began) g.pressStart[t.fingerId] = ToGui(t.position);
    }
}

void GUI::EndPass() {
    g.inPass = false;
    g.scroll.clear();
    // Undoes a tint set during the pass, so it cannot leak into the next one.
    color = Color::White();
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        // Starts are forgotten only now because buttons need them in the frame of the release.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) g.pressStart.erase(t.fingerId);
    }
    // Texts not drawn for two seconds' worth of frames are let go.
    const std::uint64_t now = Time::frameCount();
    // A text last drawn in frame 10 is kept through frame 130 and dropped in frame 131.
    std::erase_if(g.texts, [&](const auto& kv) { return now - kv.second.lastFrame > 120; });
}

void GUI::Reset() {
    g = State{};
    color = Color::White();
}

bool GUI::inPass() {
    return g.inPass;
}

void GUI::DrawTexture(Rect r, const Texture* tex) {
    if (!Check() || !tex) return;
    Quad(r, tex, color);
}

void GUI::Box(Rect r, const std::string& text) {
    if (!Check()) return;
    Quad(r, Texture::White(), Mul({0.1f, 0.1f, 0.1f, 0.7f}, color));
    GUIStyle s = buttonStyle();
    s.alignment = TextAnchor::UpperCenter;
    DrawText(r, text, s);
}

void GUI::Label(Rect r, const std::string& text) {
    Label(r, text, GUIStyle{});
}

void GUI::Label(Rect r, const std::string& text, const GUIStyle& style) {
    if (!Check()) return;
    DrawText(r, text, style);
}

bool GUI::Button(Rect r, const std::string& text) {
    return Button(r, text, buttonStyle());
}

bool GUI::Button(Rect r, const std::string& text, const GUIStyle& style) {
    if (!Check()) return false;
    Vec2 o = Offset();
    Rect screen{r.x + o.x, r.y + o.y, r.w, r.h};
    auto inside = [&](Vec2 p) {
        // The clip is tested as well, so the part of a button that is scrolled out of view takes
        // no presses.
        auto clip = Clip();
        return screen.Contains(p) && (!clip || clip->Contains(p));
    };
    bool held = false, clicked = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        auto start = g.pressStart.find(t.fingerId);
        // A finger that went down elsewhere and slid onto the button neither holds nor clicks it.
        if (start == g.pressStart.end() || !inside(start->second)) continue;
        Vec2 p = ToGui(t.position);
        // The click comes on release, and only if the finger is still inside. Sliding off before
        // letting go gives no click, and a cancelled touch counts for nothing.
        if (t.phase == TouchPhase::Ended)
            clicked = clicked || inside(p);
        else if (t.phase != TouchPhase::Canceled)
            held = held || inside(p);
    }
    Quad(r, Texture::White(),
         Mul(held ? Color{0.35f, 0.35f, 0.35f, 0.9f} : Color{0.2f, 0.2f, 0.2f, 0.8f}, color));
    DrawText(r, text, style);
    return clicked;
}

// The view keeps no scroll position of its own: the caller must store the returned value and pass
// it in next frame. Each call inside a pass needs a matching EndScrollView, or later controls stay
// shifted and clipped.
Vec2 GUI::BeginScrollView(Rect position, Vec2 scroll, Rect viewRect) {
    if (!Check()) return scroll;
    Vec2 o = Offset();
    Rect screen{position.x + o.x, position.y + o.y, position.w, position.h};
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        auto start = g.pressStart.find(t.fingerId);
        // Only where the finger went down matters, so a drag keeps scrolling after it leaves the
        // view.
        if (t.phase != TouchPhase::Moved || start == g.pressStart.end() || !screen.Contains(start->second))
            continue;
        // Content follows the finger; screen y is up, GUI y is down.
        scroll.x -= t.deltaPosition.x;
        scroll.y += t.deltaPosition.y;
    }
    // Content 500 wide in a view 200 wide scrolls from 0 to 300. Content smaller than the view
    // gives a limit of 0 and stays put.
    scroll.x = Clamp(scroll.x, 0, std::max(0.f, viewRect.w - position.w));
    scroll.y = Clamp(scroll.y, 0, std::max(0.f, viewRect.h - position.h));
    std::optional<Rect> clip = screen;
    // A nested view shows only where it overlaps the outer clip. Without overlap the size becomes
    // 0 rather than negative.
    if (auto outer = Clip()) {
        float x0 = std::max(outer->x, screen.x), y0 = std::max(outer->y, screen.y);
        float x1 = std::min(outer->x + outer->w, screen.x + screen.w);
        float y1 = std::min(outer->y + outer->h, screen.y + screen.h);
        clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    // The offset maps content to the screen: with the view at y = 100, a scroll of 30 and
    // viewRect.y at 0 it is 70, so content at y = 30 lands on the view's top edge.
    g.scroll.push_back(
        {position, {screen.x - scroll.x - viewRect.x, screen.y - scroll.y - viewRect.y}, clip});
    return scroll;
}

void GUI::EndScrollView() {
    if (!Check()) return;
    // A surplus call with no open view is ignored.
    if (!g.scroll.empty()) g.scroll.pop_back();
}

float GUI::CalcHeight(const std::string& text, float width, int fontSize) {
    return TextImage::Measure(text, fontSize, width).y;
}

Vec2 GUI::CalcSize(const std::string& text, int fontSize) {
    // The wrap of 0 is what DrawText passes for styles without word wrap, so the size fits a
    // single unwrapped drawing.
    return TextImage::Measure(text, fontSize, 0);
}

}  // namespace engine
