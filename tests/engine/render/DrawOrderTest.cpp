/*
 * Checks the order in which a frame draws renderers and widgets, when they join or leave it, which
 * visibility callbacks fire and how panels clip. Probes append their id to a shared log when a
 * camera draws them, so a frame can be compared as a list of names. Hooks change the scene from
 * inside a frame, at update, late update or first sight. The clipping test reads pixels instead of
 * names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/UI.hpp"
#include "engine/render/RenderFixture.hpp"

namespace engine::test {

namespace {
using Names = std::vector<std::string>;

// Writes its name down each time a camera draws it.
class DrawProbe : public Renderer {
public:
    std::string id;
    // Not owned. With a null log the probe still counts as a renderer but writes nothing, which
    // the visibility test relies on.
    Names* log = nullptr;
    void Draw(DrawList&) override {
        if (log) log->push_back(id);
    }
    // A 1 x 1 square centred on the object: a probe at x = 4 spans 3.5 to 4.5.
    Rect Bounds() const override {
        const Vec3 p = transform().position();
        return {p.x - 0.5f, p.y - 0.5f, 1, 1};
    }
};

// The same for a UI widget (its panel's depth, then its own depth).
class WidgetProbe : public UIWidget {
public:
    std::string id;
    Names* log = nullptr;
    void Draw(DrawList&) override {
        if (log) log->push_back(id);
    }
};

// Runs a function at one point of the frame or when its object is first seen.
class Hook : public Component {
public:
    std::function<void()> update, late, seen;
    void Update() override { Fire(update); }
    void LateUpdate() override { Fire(late); }
    void OnBecameVisible() override { Fire(seen); }

private:
    static void Fire(std::function<void()>& fn) {
        // The engine calls in on each frame, and calling an empty std::function would throw.
        if (!fn) return;
        // The slot is emptied before the call, so the callback may store a new function there
        // without it being wiped afterwards. The local copy keeps the running function alive
        // meanwhile.
        auto f = std::move(fn);  // once
        // A moved-from std::function is left in an unspecified state, so the slot is set to null
        // explicitly.
        fn = nullptr;
        f();
    }
};

// A headless world with one camera and three probes A, B, C made in that order; B sits on a child of
// the object "holder".
struct Stage {
    HeadlessWorld w;
    Names log;
    GameObject* holder = nullptr;
    DrawProbe *a = nullptr, *b = nullptr, *c = nullptr;

    Stage() {
        MakeCamera(w);
        // The three probes share layer, order and depth, so creation order alone puts them as A,
        // B, C.
        a = &Probe("A");
        holder = &w.Create("holder");
        // With B on a child, a case can act on it through its parent and leave A and C alone.
        b = &Probe("B", &holder->transform());
        c = &Probe("C");
    }
    DrawProbe& Probe(const char* id, Transform* parent = nullptr, Vec3 at = {}) {
        GameObject& g = w.Create(id);
        if (parent) g.transform().SetParent(parent, false);
        // Set after the parent, as a world position, so the probe lands at the given point
        // wherever the parent stands.
        g.transform().SetPosition(at);
        auto& p = g.AddComponent<DrawProbe>();
        p.id = id;
        // The probe keeps the address of this Stage's log, and hooks capture the Stage by
        // reference, so a Stage must not be copied or moved once built.
        p.log = &log;
        return p;
    }
    // What the next frame draws, in order.
    Names Frame() {
        // Also drops what a case logged by stepping the world itself.
        log.clear();
        w.Step();
        return log;
    }
};
}  // namespace

// Each case changes a settled stage and compares the two frames that follow. The second frame
// catches changes that arrive a frame late, such as Destroy, and changes that fail to last.
TEST(DrawOrder, RenderersJoinAndLeaveTheDrawingWhenTheyShould) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> act;
        Names next, after;  // the two frames after the act
    } cases[] = {
        {"left alone", [](Stage&) {}, {"A", "B", "C"}, {"A", "B", "C"}},
        {"disabled", [](Stage& s) { s.b->SetEnabled(false); }, {"A", "C"}, {"A", "C"}},
        {"disabled, then enabled again",
         [](Stage& s) {
             s.b->SetEnabled(false);
             s.w.Step();
             // A whole frame has passed without B, so this has to return it to its place between A
             // and C, not to the end.
             s.b->SetEnabled(true);
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        // Destroy waits for the end of the frame, so the frame it is asked in still draws it.
        {"object destroyed", [](Stage& s) { Destroy(s.b->gameObject()); }, {"A", "B", "C"}, {"A", "C"}},
        {"renderer destroyed", [](Stage& s) { Destroy(*s.b); }, {"A", "B", "C"}, {"A", "C"}},
        {"parent destroyed at once", [](Stage& s) { DestroyImmediate(*s.holder); }, {"A", "C"}, {"A", "C"}},
        {"renderer destroyed at once", [](Stage& s) { DestroyImmediate(*s.b); }, {"A", "C"}, {"A", "C"}},
        {"deactivated with its parent", [](Stage& s) { s.holder->SetActive(false); }, {"A", "C"}, {"A", "C"}},
        {"parent deactivated, then activated again",
         [](Stage& s) {
             s.holder->SetActive(false);
             s.w.Step();
             // The same return to the old place, this time through the parent.
             s.holder->SetActive(true);
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"re-parented in its scene",
         [](Stage& s) { s.b->transform().SetParent(&s.c->transform()); },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"moved to the kept scene (drawn after the loaded scene's ties)",
         [](Stage& s) { DontDestroyOnLoad(*s.holder); },
         {"A", "C", "B"},
         {"A", "C", "B"}},
        {"moved to the kept scene under a parent there",
         [](Stage& s) {
             GameObject& kept = s.w.Create("kept");
             DontDestroyOnLoad(kept);
             s.Probe("K", &kept.transform());
             // K is drawn before B although B was made first, because K was already in the kept
             // scene when B arrived.
             s.b->transform().SetParent(&kept.transform());
         },
         {"A", "C", "K", "B"},
         {"A", "C", "K", "B"}},
        {"a second probe on the same object",
         [](Stage& s) {
             // B2 shares B's object yet is drawn after C: ties go by the renderer, not by the
             // object it sits on.
             auto& p = s.b->gameObject().AddComponent<DrawProbe>();
             p.id = "B2";
             p.log = &s.log;
         },
         {"A", "B", "C", "B2"},
         {"A", "B", "C", "B2"}},
        {"made by an update callback: drawn that frame",
         [](Stage& s) { s.a->gameObject().AddComponent<Hook>().update = [&s] { s.Probe("D"); }; },
         {"A", "B", "C", "D"},
         {"A", "B", "C", "D"}},
        {"made by a late update callback, inactive, activated by the next one",
         [](Stage& s) {
             auto& hook = s.a->gameObject().AddComponent<Hook>();
             // Takes two frames. In the first, late update makes D, switches it off and arms the
             // update hook; in the second, update switches D on in time to be drawn. The captured
             // hook and d refer to components in the world, so they stay valid after the functions
             // that named them return.
             hook.late = [&s, &hook] {
                 DrawProbe& d = s.Probe("D");
                 d.gameObject().SetActive(false);
                 hook.update = [&d] { d.gameObject().SetActive(true); };
             };
         },
         {"A", "B", "C"},
         {"A", "B", "C", "D"}},
        {"made when another is first seen: drawn from the next frame",
         [](Stage& s) {
             DrawProbe& e = s.Probe("E");
             // E is first seen during the next frame, and F, made inside that callback, comes too
             // late to be drawn in it.
             e.gameObject().AddComponent<Hook>().seen = [&s] { s.Probe("F"); };
         },
         {"A", "B", "C", "E"},
         {"A", "B", "C", "E", "F"}},
        {"disabled by an update callback",
         [](Stage& s) { s.a->gameObject().AddComponent<Hook>().update = [&s] { s.b->SetEnabled(false); }; },
         {"A", "C"},
         {"A", "C"}},
        {"destroyed by a late update callback at once",
         [](Stage& s) {
             // Late update still comes before drawing, so B is missing from that very frame.
             s.a->gameObject().AddComponent<Hook>().late = [&s] { DestroyImmediate(*s.holder); };
         },
         {"A", "C"},
         {"A", "C"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        // Draws one frame first, so that the act meets probes that have already been drawn, and
        // stops the test if the starting order is wrong.
        ASSERT_EQ(s.Frame(), (Names{"A", "B", "C"}));
        c.act(s);
        EXPECT_EQ(s.Frame(), c.next);
        EXPECT_EQ(s.Frame(), c.after);
    }
}

TEST(DrawOrder, SortingLayerThenOrderThenDepthThenCreation) {
    Stage s;
    s.a->sortingOrder = 2;
    s.b->sortingLayerName = "Foreground";
    s.c->sortingLayerName = "Background";
    DrawProbe& far = s.Probe("far", nullptr, {0, 0, 5});
    DrawProbe& near = s.Probe("near", nullptr, {0, 0, -1});
    DrawProbe& tie = s.Probe("tie");
    DrawProbe& unknown = s.Probe("unknown layer");
    unknown.sortingLayerName = "NoSuchLayer";  // sorts with "Default"
    (void)far, (void)near, (void)tie;
    // Background puts C first and Foreground puts B last. Between them, order 0 runs from the
    // greatest z to the least: far at 5, tie and the unknown layer at 0, near at -1. A follows
    // with order 2, though its z is 0.
    EXPECT_EQ(s.Frame(), (Names{"C", "far", "tie", "unknown layer", "near", "A", "B"}));
    // Orders may change between frames; the creation order breaks ties still.
    s.a->sortingOrder = 0;
    unknown.transform().SetPosition(Vec3(0, 0, 5));
    // The unknown layer now ties with far at z = 5 and follows it. A, back at order 0, ties with
    // tie at z = 0 and precedes it, being older.
    EXPECT_EQ(s.Frame(), (Names{"C", "far", "unknown layer", "A", "tie", "near", "B"}));
}

TEST(DrawOrder, UiWidgetsByPanelDepthThenWidgetDepthAfterTheWorld) {
    Stage s;
    Transform& root = UIRoot::Get().transform();
    auto panel = [&](const char* name, int depth) -> Transform& {
        GameObject& g = s.w.Create(name);
        g.transform().SetParent(&root, false);
        g.AddComponent<UIPanel>().depth = depth;
        return g.transform();
    };
    auto widget = [&](const char* id, Transform& parent, int depth) -> WidgetProbe& {
        GameObject& g = s.w.Create(id);
        g.transform().SetParent(&parent, false);
        auto& p = g.AddComponent<WidgetProbe>();
        p.id = id;
        p.log = &s.log;
        p.depth = depth;
        return p;
    };
    Transform& high = panel("high", 2);
    Transform& low = panel("low", 1);
    widget("w1", high, 0);
    widget("w2", high, -1);
    widget("w3", low, 5);
    WidgetProbe& bare = widget("bare", root, 0);  // no panel: depth 0
    // The panel's depth outweighs the widget's own: w3 has depth 5 but sits in a panel of depth 1,
    // so it comes before both widgets of the panel of depth 2. There, w2 at -1 precedes w1 at 0.
    EXPECT_EQ(s.Frame(), (Names{"A", "B", "C", "bare", "w3", "w2", "w1"}));
    // Moved out of the UI into the world, and a world probe moved under a panel.
    bare.transform().SetParent(nullptr, false);
    s.c->transform().SetParent(&low, false);
    s.c->transform().SetLocalPosition({});
    // Out in the world, bare ties with A and B and follows them as the youngest. C now draws with
    // the low panel, after the world and ahead of w3.
    EXPECT_EQ(s.Frame(), (Names{"A", "B", "bare", "C", "w3", "w2", "w1"}));
    // A whole panel switched off, then destroyed at once.
    high.gameObject().SetActive(false);
    EXPECT_EQ(s.Frame(), (Names{"A", "B", "bare", "C", "w3"}));
    // C was moved under this panel, so it goes along with w3.
    DestroyImmediate(low.gameObject());
    EXPECT_EQ(s.Frame(), (Names{"A", "B", "bare"}));
}

TEST(DrawOrder, AWidgetBelongsToTheNearestUiRootAboveIt) {
    // A root inside another root's tree, each with its own camera; the inner root's component is made
    // first, so the roots do not come in order from the outside in.
    Stage s;
    auto widget = [&](const char* id, Transform& parent, int depth) {
        GameObject& g = s.w.Create(id);
        g.transform().SetParent(&parent, false);
        auto& p = g.AddComponent<WidgetProbe>();
        p.id = id;
        p.log = &s.log;
        p.depth = depth;
    };
    auto camera = [&](Transform& root, float depth) {
        GameObject& g = s.w.Create("camera");
        g.transform().SetParent(&root, false);
        // The widgets lie 1000 units in front of the camera, so the far plane set below has to
        // reach beyond that.
        g.transform().SetLocalPosition({0, 0, -1000});
        Camera& c = g.AddComponent<Camera>();
        c.orthographicSize = 90;
        c.depth = depth;
        c.clearFlags = CameraClearFlags::Depth;
        c.farClipPlane = 5000;
    };
    GameObject& outer = s.w.Create("outer root");
    outer.transform().SetPosition(Vec3(UIRoot::kOffset, UIRoot::kOffset, 0));
    GameObject& inner = s.w.Create("inner root");
    // The inner root takes the same place as the outer one, so both cameras look at both widgets.
    // Position cannot tell them apart, and the nearest root above has to decide.
    inner.transform().SetParent(&outer.transform(), false);
    inner.AddComponent<UIRoot>();
    outer.AddComponent<UIRoot>();
    camera(outer.transform(), 100);
    camera(inner.transform(), 200);
    widget("outer widget", outer.transform(), 0);
    widget("inner widget", inner.transform(), -5);  // would come first if the outer camera drew it
    // The camera of depth 100 draws before the one of depth 200. A widget drawn by both cameras
    // would be listed twice.
    EXPECT_EQ(s.Frame(), (Names{"A", "B", "C", "outer widget", "inner widget"}));
}

TEST(DrawOrder, SeenByTwoCamerasCountsOnceAndCallsBackInTheOrderFound) {
    // Lists the visibility callbacks of its object by name.
    class Heard : public Component {
    public:
        Names* log = nullptr;
        void OnBecameVisible() override { log->push_back(name() + " visible"); }
        void OnBecameInvisible() override { log->push_back(name() + " invisible"); }
    };
    TestWorld w;  // None backend: nothing drawn, visibility still kept
    Names log;
    MakeCamera(w, Color::Black(), 5);  // sees x from -8.9 to 8.9
    GameObject& second = w.Create("Second Camera");
    second.transform().SetPosition(Vec3(6, 0, -10));  // sees x from -2.9 to 14.9
    // Half-height 5 at 1280 / 720 gives a half-width of 8.9, hence 6 - 8.9 and 6 + 8.9.
    second.AddComponent<Camera>().orthographicSize = 5;
    auto probe = [&](const char* name, float x) -> DrawProbe& {
        GameObject& g = w.Create(name);
        g.transform().SetPosition(Vec3(x, 0, 0));
        auto& p = g.AddComponent<DrawProbe>();
        // The probe's own log stays null, so the list holds visibility callbacks and no draws.
        g.AddComponent<Heard>().log = &log;
        return p;
    };
    probe("P", -5);                   // first camera only
    probe("Q", 12);                   // second camera only
    DrawProbe& both = probe("R", 4);  // both
    w.Step();
    // The first camera finds P and R, then the second adds Q, so Q comes last although it was made
    // before R.
    EXPECT_EQ(log, (Names{"P visible", "R visible", "Q visible"}));
    EXPECT_EQ(RenderModule::Get()->visibleCount(), 3u);  // R once
    log.clear();
    both.transform().SetPosition(Vec3(12, 0, 0));  // the second camera alone still sees it
    w.Step();
    // One camera is enough to stay visible, so losing the first brings no callback.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(both.isVisible());
    // Past the right edge of both views, 8.9 and 14.9.
    both.transform().SetPosition(Vec3(30, 0, 0));
    w.Step();
    EXPECT_EQ(log, (Names{"R invisible"}));
    EXPECT_EQ(RenderModule::Get()->visibleCount(), 2u);
}

TEST(DrawOrder, ClippingPanelsCutWhatIsUnderThemOnly) {
    // A red 60 px square at the centre of the 320 x 180 surface; a clipping region ends 10 px right of
    // the centre (x = 170), a nested one at the centre (x = 160).
    struct Case {
        const char* name;
        std::function<void(HeadlessWorld&, UIPanel& clipping, UIPanel& inner, Transform& root)> build;
        bool at155, at165, at175;  // red at x = 155, 165, 175
    };
    auto square = [](HeadlessWorld& w, Transform* parent) -> UITexture& {
        GameObject& g = w.Create("square");
        g.transform().SetParent(parent, false);
        auto& t = g.AddComponent<UITexture>();
        // Centred on x = 160, the square covers 130 to 190: the three sampled columns lie within
        // it, and 200 does not.
        t.width = t.height = 60;
        t.SetColor({1, 0, 0, 1});
        return t;
    };
    Case cases[] = {
        {"inside the clipping panel",
         [&](HeadlessWorld& w, UIPanel& p, UIPanel&, Transform&) { square(w, &p.transform()); }, true, true,
         false},
        {"beside the panel, under the same root",
         [&](HeadlessWorld& w, UIPanel&, UIPanel&, Transform& root) { square(w, &root); }, true, true, true},
        {"inside a panel that does not clip",
         [&](HeadlessWorld& w, UIPanel& p, UIPanel&, Transform&) {
             p.clipping = false;
             square(w, &p.transform());
         },
         true, true, true},
        {"inside a disabled clipping panel",
         [&](HeadlessWorld& w, UIPanel& p, UIPanel&, Transform&) {
             p.SetEnabled(false);
             square(w, &p.transform());
         },
         true, true, true},
        {"inside both clipping panels",
         [&](HeadlessWorld& w, UIPanel&, UIPanel& inner, Transform&) {
             // The inner edge at x = 160 is tighter than the outer one at 170, so the column at
             // 165 is cut as well.
             inner.clipping = true;
             square(w, &inner.transform());
         },
         true, false, false},
        {"moved into the clipping panel after a frame",
         [&](HeadlessWorld& w, UIPanel& p, UIPanel&, Transform& root) {
             UITexture& t = square(w, &root);
             // Draws the square unclipped once, so the case fails if the clipping found in that
             // frame is kept after the move.
             w.Step();
             t.transform().SetParent(&p.transform(), false);
         },
         true, true, false},
        {"a world sprite while a panel clips elsewhere",
         [&](HeadlessWorld& w, UIPanel&, UIPanel&, Transform&) {
             // Has no panel above it, so the clipping panel in the UI must leave the column at 175
             // red.
             MakeSprite(w, SolidTexture(60, 60, {1, 0, 0, 1}), {});
         },
         true, true, true},
        {"a world sprite under a clipping panel",
         [&](HeadlessWorld& w, UIPanel&, UIPanel&, Transform&) {
             GameObject& g = w.Create("clipped world");
             g.transform().SetPosition(Vec3(0, 0, 0));
             auto& p = g.AddComponent<UIPanel>();
             p.clipping = true;
             p.clipRegion = {-1.6f, -0.9f, 1.7f, 1.8f};  // world units: ends 10 px right of the centre
             SpriteRenderer& r = MakeSprite(w, SolidTexture(60, 60, {1, 0, 0, 1}), {});
             // Being under the panel is what makes it clip the sprite; a sprite outside the UI
             // root is cut in the same way.
             r.transform().SetParent(&g.transform(), false);
         },
         true, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w;
        MakeCamera(w, Color::Black());
        Transform& root = UIRoot::Get().transform();
        GameObject& outer = w.Create("clip");
        outer.transform().SetParent(&root, false);
        auto& clipping = outer.AddComponent<UIPanel>();
        clipping.clipping = true;
        // The region is x, y, width, height around the centre: -160 + 170 = 10, so it ends 10 px
        // to the right.
        clipping.clipRegion = {-160, -90, 170, 180};
        GameObject& in = w.Create("inner");
        in.transform().SetParent(&outer.transform(), false);
        auto& inner = in.AddComponent<UIPanel>();
        // Ends at -160 + 160 = 0, the centre. The region has no effect until a case turns this
        // panel's clipping on.
        inner.clipRegion = {-160, -90, 160, 180};
        c.build(w, clipping, inner, root);
        w.Step();
        const Color red{1, 0, 0}, black{0, 0, 0};
        // Column 155 lies inside both regions, 165 between their right edges and 175 beyond both,
        // so the three colours tell which region was applied.
        ExpectPixel(155, 90, c.at155 ? red : black);
        ExpectPixel(165, 90, c.at165 ? red : black);
        ExpectPixel(175, 90, c.at175 ? red : black);
        ExpectPixel(200, 90, black);  // past the square
    }
}

}  // namespace engine::test
