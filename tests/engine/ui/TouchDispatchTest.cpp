/*
 * Checks how touches become events on objects: which object a screen point hits, and which of
 * press, drag, release and click it then hears. Touches go in through the fixture, UICamera picks
 * the target on the press, and that target keeps the touch until the release, wherever the finger
 * goes. The boxes write what they hear to a shared log, whose order is part of each expectation.
 * Later tests destroy the camera or the target in mid-touch, or put UI panels in front of the
 * world, where clipping and depth decide the hit.
 */
#include <gtest/gtest.h>

#include "engine/ui/TouchFixture.hpp"

namespace engine::test {

// World (2, 1) is 144 px right of and 72 px above the screen centre (640, 360).
constexpr Vec2 kAt21{784, 432};

TEST(TouchDispatch, TapIsPressReleaseAndClick) {
    TouchWorld w;
    w.Box("box", {2, 1, 0});
    w.Tap(kAt21);
    EXPECT_EQ(w.log, (Log{"box down", "box up", "box click"}));
}

TEST(TouchDispatch, ScreenYIsUpLikeTheWorld) {
    TouchWorld w;
    GameObject& box = w.Box("box", {2, 1, 0});
    EXPECT_EQ(UICamera::Raycast(kAt21), &box);
    // The mirrored y is 720 - 432 = 288, which is 72 px below the centre, or world y -1, away from
    // the box at y 1.
    EXPECT_EQ(UICamera::Raycast({kAt21.x, 720 - kAt21.y}), nullptr);  // the mirrored point misses
    w.Touch(kAt21, TouchPhase::Began);
    EXPECT_NEAR(UICamera::lastWorldPosition().x, 2, 1e-3);
    EXPECT_NEAR(UICamera::lastWorldPosition().y, 1, 1e-3);
}

TEST(TouchDispatch, DragPastTheThresholdIsNoClick) {
    // Movement counts from the press until the threshold is passed, then each move reports its own
    // step. With 4, 24, 30 the first move stays under 10 px and is not reported; the second starts
    // the drag with 24 - 4 = 20, the third adds 6. Once a drag has begun, coming back to the start
    // does not restore the click.
    struct Case {
        const char* name;
        std::vector<float> moves;  // x offsets of successive moves
        Log want;
    } cases[] = {
        {"small wobble still clicks", {4, 8}, {"box down", "box up", "box click"}},
        {"drag past 10 px",
         {4, 24, 30},
         {"box down", "box dragstart", "box drag 20,0", "box drag 6,0", "box up", "box dragend"}},
        {"dragged out and back is no click",
         {30, 0},
         {"box down", "box dragstart", "box drag 30,0", "box drag -30,0", "box up", "box dragend"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchWorld w;
        w.Box("box", {2, 1, 0});
        w.Touch(kAt21, TouchPhase::Began);
        for (float dx : c.moves)
            w.Touch({kAt21.x + dx, kAt21.y}, TouchPhase::Moved);
        // Ends at the last moved position, so the release itself adds no movement.
        w.Touch({kAt21.x + c.moves.back(), kAt21.y}, TouchPhase::Ended);
        EXPECT_EQ(w.log, c.want);
    }
}

TEST(TouchDispatch, ReleaseReachesAPressedObjectDeactivatedMeanwhile) {
    TouchWorld w;
    GameObject& box = w.Box("box", {2, 1, 0});
    w.Touch(kAt21, TouchPhase::Began);
    // The release must still arrive, or the object would stay pressed in its own view of things;
    // the click is withheld because it is inactive by then.
    box.SetActive(false);
    w.Touch(kAt21, TouchPhase::Ended);
    EXPECT_EQ(w.log, (Log{"box down", "box up"}));
}

TEST(TouchDispatch, ReleaseAfterThePressingCameraIsGone) {
    TouchWorld w;
    w.Box("box", {2, 1, 0});
    w.Touch(kAt21, TouchPhase::Began);
    // A copy, to compare with after the camera is gone. Drag steps are in screen pixels and go on
    // without a camera; the world position cannot be worked out any more and keeps its last value.
    const Vec3 pressedAt = UICamera::lastWorldPosition();
    DestroyImmediate(w.cam->gameObject());
    w.Touch({kAt21.x + 30, kAt21.y}, TouchPhase::Moved);
    w.Touch({kAt21.x + 30, kAt21.y}, TouchPhase::Ended);
    EXPECT_EQ(w.log, (Log{"box down", "box dragstart", "box drag 30,0", "box up", "box dragend"}));
    EXPECT_EQ(UICamera::lastWorldPosition().x, pressedAt.x);
}

TEST(TouchDispatch, ReleaseElsewhereIsNoClick) {
    TouchWorld w;
    w.Box("box", {2, 1, 0});
    w.Box("other", {-2, 1, 0});
    // The jump is 784 - 496 = 288 px, well past the usual 10, so the limit is raised to keep this
    // from being a drag. The setting is static and shared with other tests, hence the reset before
    // the check.
    UICamera::dragThreshold = 1000;  // a jump, not a drag
    w.Touch(kAt21, TouchPhase::Began);
    // This is the centre of "other", which hears nothing: the release goes to the object that was
    // pressed, and no click follows because the finger is no longer over it.
    w.Touch({640 - 144, kAt21.y}, TouchPhase::Ended);
    UICamera::dragThreshold = 10;
    EXPECT_EQ(w.log, (Log{"box down", "box up"}));
}

TEST(TouchDispatch, FrontMostWorldObjectWins) {
    struct Case {
        const char* name;
        // The smaller z is nearer to the camera, so b is in front in both cases; sortingOrder is
        // compared first and z settles a tie.
        int orderA, orderB;
        float zA, zB;
        const char* want;
    } cases[] = {
        {"nearer wins at equal order", 0, 0, 1, 0, "b"},
        {"higher order wins though farther", 2, 0, 1, 0, "a"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchWorld w;
        auto tex = std::make_shared<Texture>(10, 10);
        for (auto [name, order, z] : {std::tuple{"a", c.orderA, c.zA}, std::tuple{"b", c.orderB, c.zB}}) {
            GameObject& g = w.Box(name, {2, 1, z});
            auto& r = g.AddComponent<SpriteRenderer>();
            r.SetSprite(Sprite::Create(tex));
            r.sortingOrder = order;
        }
        EXPECT_EQ(UICamera::Raycast(kAt21)->name(), c.want);
    }
}

TEST(TouchDispatch, CurrentTouchIsKnownInsideHandlers) {
    TouchWorld w;
    GameObject& box = w.Box("box", {2, 1, 0});
    // A value that no touch here uses, so a handler that is not called shows up as a failure.
    int seenId = -5;
    Vec2 seenPos;
    Camera* seenCam = nullptr;
    Vec3 seenWorld;
    UIEventListener::Get(box).onDrag.Add([&](GameObject&, Vec2) {
        seenId = UICamera::currentTouchID;
        seenPos = UICamera::currentTouchPosition();
        seenCam = UICamera::currentCamera();
        seenWorld = UICamera::lastWorldPosition();
    });
    w.Touch(kAt21, TouchPhase::Began, 3);
    // 72 px is one world unit, which takes the touch from world x 2 to 3.
    w.Touch({kAt21.x + 72, kAt21.y}, TouchPhase::Moved, 3);
    EXPECT_EQ(seenId, 3);
    EXPECT_EQ(seenPos, (Vec2{kAt21.x + 72, kAt21.y}));
    EXPECT_EQ(seenCam, w.cam);
    EXPECT_NEAR(seenWorld.x, 3, 1e-3);
    EXPECT_NEAR(seenWorld.y, 1, 1e-3);
}

TEST(TouchDispatch, PerspectiveCameraReadsTouchesOnThePlaneZeroAndHooksHearThem) {
    TouchWorld w;
    w.cam->orthographic = false;
    w.cam->fieldOfView = 60;
    GameObject& box = w.Box("box", {2, 1, 0});
    int clicks = 0;
    std::vector<int> presses;
    auto& script = box.AddComponent<FakeBox>();  // any component with hooks
    // Hooks are called even though the component holding them is disabled.
    script.SetEnabled(false);
    script.AddHook("OnClick", [&] { ++clicks; });
    script.AddHook("OnPress", [&](const HookArg& a) { presses.push_back(a.i); });
    // kAt21 is worked out for the orthographic view, so the point is projected through this camera
    // instead. The tap must then lead back to the same place on the z = 0 plane.
    Vec3 s = w.cam->WorldToScreenPoint({2, 1, 0});
    w.Tap(Vec2(s.x, s.y));
    EXPECT_EQ(w.log, (Log{"box down", "box up", "box click"}));
    EXPECT_EQ(clicks, 1);
    // The hook's argument is 1 for the press and 0 for the release.
    EXPECT_EQ(presses, (std::vector<int>{1, 0}));
}

TEST(TouchDispatch, AHandlerDestroyingItsObjectAtOnceEndsTheTouchQuietly) {
    struct Case {
        const char* name;
        bool byHook;  // a component hook, not the listener's event
        int onPress;  // 1: destroy on press, 0: on release
        Log want;
    } cases[] = {
        {"listener on press", false, 1, {"box down"}},
        {"listener on release", false, 0, {"box down", "box up"}},
        {"hook on press", true, 1, {"box down"}},
        {"hook on release", true, 0, {"box down", "box up"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchWorld w;
        GameObject& box = w.Box("box", {2, 1, 0});
        const Ref<GameObject> ref(box);
        // Handlers keep their own copy of this, while ref stays a local of the test. Destroying
        // the box may free the running handler too, so nothing may follow the destroy.
        auto kill = [&ref, want = c.onPress](bool down) {
            if (static_cast<int>(down) == want && ref) DestroyImmediate(*ref);
        };
        if (c.byHook)
            box.AddComponent<FakeBox>().AddHook("OnPress", [kill](const HookArg& a) { kill(a.i == 1); });
        else
            UIEventListener::Get(box).onPress.Add([kill](GameObject&, bool down) { kill(down); });
        w.Tap(kAt21);
        EXPECT_FALSE(ref);
        // What was logged before the destruction stays. After a press that destroys the box no
        // release follows, and after such a release no click does.
        EXPECT_EQ(w.log, c.want);
    }
}

// The UI: a root, a clipping panel showing only its left half, a button under it.
struct UiScene : TouchWorld {
    UIRoot* root;
    UIPanel* panel;
    UiScene() {
        root = &UIRoot::Get();
        GameObject& p = Create("panel");
        p.transform().SetParent(&root->transform(), false);
        panel = &p.AddComponent<UIPanel>();
        panel->clipping = true;
        // x, y, width, height from the panel's centre: x -640..0 over the full height of 720.
        panel->clipRegion = {-640, -360, 640, 720};  // left half of the screen
    }
    // Adds a 100 x 100 box on the UI layer, px pixels from its parent's centre; the texture widget
    // supplies the depth used for picking.
    GameObject& Button(const std::string& name, Vec2 px, int depth, Transform* parent) {
        GameObject& g = Box(name, Vec3(px, 0), {100, 100}, parent);
        g.SetLayer("UI");
        auto& t = g.AddComponent<UITexture>();
        t.depth = depth;
        return g;
    }
};

TEST(TouchDispatch, MaskedUiObjectIsNotHitAndTheWorldBehindIs) {
    UiScene w;
    // (144, 72) from the centre is screen (784, 432), the same point as world (2, 1). The tap
    // there has to pass through the clipped button to the box behind; on the left, the visible
    // button has to win over "world2".
    w.Button("hidden", {144, 72}, 0, &w.panel->transform());  // right half: clipped away
    w.Box("world", {2, 1, 0});
    w.Button("shown", {-144, 72}, 0, &w.panel->transform());
    w.Box("world2", {-2, 1, 0});
    w.Tap(kAt21);
    w.Tap({640 - 144, kAt21.y});
    EXPECT_EQ(w.log, (Log{"world down", "world up", "world click", "shown down", "shown up", "shown click"}));
}

TEST(TouchDispatch, UiTopmostIsHighestPanelThenWidgetDepth) {
    UiScene w;
    // The test point x 640 lies right on the clip edge, so clipping is switched off to leave depth
    // as the sole criterion.
    w.panel->clipping = false;
    GameObject& other = w.Create("other panel");
    other.transform().SetParent(&w.root->transform(), false);
    auto& otherPanel = other.AddComponent<UIPanel>();
    w.Button("low", {0, 0}, 5, &w.panel->transform());
    w.Button("high", {10, 0}, 9, &w.panel->transform());
    w.Button("front panel", {-10, 0}, 1, &other.transform());
    // All three buttons cover the centre, and with the panel depths untouched widget depth 9 wins.
    // Raising the other panel to 1 then beats it although its button has depth 1: panels are
    // compared before widgets.
    EXPECT_EQ(UICamera::Raycast({640, 360})->name(), "high");
    otherPanel.depth = 1;
    EXPECT_EQ(UICamera::Raycast({640, 360})->name(), "front panel");
}

}  // namespace engine::test
