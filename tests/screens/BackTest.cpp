/*
 * Drives the corner buttons, the padlock home button, the back key and the leave dialog through
 * simulated taps and key presses in a small test world. A typical test builds a ButtonWorld, adds
 * controls through screens_layout, lets time pass with a Player or StepSeconds, then injects input
 * and reads back sounds, requested loads and live objects. Waiting matters: the buttons ignore
 * taps during their first second, so most tap tests run 1.1 s first. Screen size, time scale and
 * the App managers are reached through static calls, so tests that change the size or the time
 * scale put them back. The unqualified BackKey presses the key, while screens_layout::BackKey
 * builds the QuitApp component that answers it.
 */
#include <gtest/gtest.h>

#include "app/MgrLanguage.hpp"
#include "app/MgrTool.hpp"
#include "content/screens/CornerButtons.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "screens/ConfirmView.hpp"
#include "screens/Detection.hpp"
#include "screens/Home.hpp"
#include "screens/ScreenProbes.hpp"

using namespace screens_test;

namespace {

// A screen of the given size with a main camera, made before the buttons so they see its aspect.
struct ButtonWorld : engine::TestWorld {
    // The resolution is set before the camera is created, and both before a test adds its buttons.
    // Reversing this would let the camera and the buttons start from the previous size.
    explicit ButtonWorld(int width = 1280, int height = 720) : engine::TestWorld(GameContent()) {
        UseTestModel();
        engine::Screen::SetResolution(width, height);
        screens_layout::MainCamera(scene(), engine::Color::White());
    }
    // The resolution is set through a static call and does not belong to this world, so it is put
    // back to 1280 x 720 here for tests that rely on the usual size.
    ~ButtonWorld() { engine::Screen::SetResolution(1280, 720); }
};

// A popup view with a tap-swallowing picture, as the gate and the pages open them.
engine::GameObject& Popup(engine::TestWorld& w, const char* name) {
    engine::GameObject& view = screens_layout::Node(screens_layout::Ui(w.scene()), name);
    return view;
}

}  // namespace

// The limit lies just above a ratio of 2: 2000 / 1000 is exactly 2.0 and not wide, 2010 / 1000 =
// 2.01 is wide, and 1280 / 720, about 1.78, is not. The first two cases pin the comparison as
// strict, so a change to "at least 2" fails here.
TEST(Detection, WideScreensShiftTheCornerButtonsInward) {
    struct Case {
        int width, height;
        bool wide;
    };
    for (const Case& c : {Case{2000, 1000, false}, Case{2010, 1000, true}, Case{1280, 720, false}}) {
        SCOPED_TRACE(c.width);
        ButtonWorld w(c.width, c.height);
        EXPECT_EQ(Detection::IsWideScreen(), c.wide);
        AppUIButton& right = screens_layout::CornerButton(w.scene(), ButtonSide::TopRight, "title");
        AppUIButton& left = screens_layout::CornerButton(w.scene(), ButtonSide::TopLeft, "title");
        Home& home = screens_layout::HomeButton(w.scene(), "title");
        w.Step();
        // On a wide screen the button's root moves 50 units toward the middle: to the left (-50)
        // for a right-hand button, to the right (+50) for a left-hand one.
        EXPECT_EQ(right.transform().localPosition(),
                  c.wide ? engine::Vec3(-50, 0, 0) : engine::Vec3(0, 0, 0));
        EXPECT_EQ(left.transform().localPosition().x, c.wide ? 50.f : 0.f);
        EXPECT_EQ(home.transform().localPosition().x, c.wide ? 50.f : 0.f);
        // The picture keeps its own 57-unit offset on both kinds of screen, because the shift is
        // applied to the root. The collider offsets below must match the picture, or taps would
        // land beside what the player sees.
        EXPECT_EQ(right.back->transform().localPosition(), engine::Vec3(-57, -57, 0));
        EXPECT_EQ(left.back->transform().localPosition(), engine::Vec3(57, -57, 0));
        EXPECT_EQ(right.ButtonCollider->offset(), engine::Vec2(-57, -57));
        EXPECT_EQ(left.ButtonCollider->offset(), engine::Vec2(57, -57));
        // Counts how often the callback runs, so that a second call on a wide screen would show up
        // as well as a lost one.
        int calls = 0;
        Detection::InvokeIfWideScreen([&] { ++calls; });
        EXPECT_EQ(calls, c.wide ? 1 : 0) << "the action runs on wide screens only";
        Detection::InvokeIfWideScreen(nullptr);  // no action: nothing runs, on any screen
    }
}

// The shift overwrites local x instead of adding to it, and leaves y and z alone. Starting from
// (7, 8, 9), Home gives (50, 8, 9), not (57, 8, 9). None, and the value 9 that is cast into the
// enum without being one of the listed types, must both keep x at 7.
TEST(Detection, ShiftSetsLocalXByTheElement) {
    struct Case {
        DetectionType type;
        float x;
    };
    const Case cases[] = {{DetectionType::Home, 50},         {DetectionType::Ad, -170},
                          {DetectionType::AdClose, -432.3f}, {DetectionType::Rate, -3.5f},
                          {DetectionType::None, 7},          {static_cast<DetectionType>(9), 7}};
    engine::TestWorld w;
    for (const Case& c : cases) {
        engine::GameObject& obj = w.Create("Button");
        obj.transform().SetLocalPosition({7, 8, 9});
        Detection::ApplyWideScreenShift(obj, c.type);
        EXPECT_EQ(obj.transform().localPosition(), engine::Vec3(c.x, 8, 9)) << static_cast<int>(c.type);
    }
}

// Traces the two waiting times of a corner button: one second after it appears, then half a second
// after each accepted tap.
TEST(AppUIButton, OneActionPerHalfSecondAndNoneInTheFirstSecond) {
    ButtonWorld w;
    AppUIButton& button = screens_layout::CornerButton(w.scene(), ButtonSide::TopLeft, "title");
    int actions = 0;
    button._Event.Add([&] { ++actions; });
    Player play(w);
    // The tap comes at about 0.5 s, inside the first second. Playing on for 0.6 s passes the
    // one-second mark, which also shows that the early tap was dropped and not saved for later.
    play.For(0.5f);
    Tap(w, *button.back);
    play.For(0.6f);
    EXPECT_EQ(actions, 0) << "busy for the first second";
    EXPECT_EQ(play.sounds.Count("button_press"), 0);

    // Now about 1.1 s in, the first of these two taps is accepted, and the second falls into the
    // half second it started. One action and one sound are expected for the pair.
    Tap(w, *button.back);
    Tap(w, *button.back);
    play.For(0.1f);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(play.sounds.Count("button_press"), 1);
    EXPECT_EQ(App::Tool()->_LastShakeObject.get(), button.back.get()) << "the picture bounces";
    // 0.1 s has already passed since the accepted tap, so another 0.5 s makes about 0.6 s and the
    // button is ready again.
    play.For(0.5f);
    Tap(w, *button.back);
    EXPECT_EQ(actions, 2) << "ready again 0.5 s after a tap";
    EXPECT_TRUE(play.loads.entries.empty()) << "handlers replace the load";
}

// With nothing added to _Event, the tap falls back to loading the level name that was given to
// CornerButton.
TEST(AppUIButton, WithoutHandlersATapLoadsTheNextLevel) {
    ButtonWorld w;
    AppUIButton& button = screens_layout::CornerButton(w.scene(), ButtonSide::TopRight, "selectscene");
    Player play(w);
    // Gets past the first second, in which the tap would be ignored.
    play.For(1.1f);
    Tap(w, *button.back);
    play.loads.ExpectOnly("selectscene", 0.5f, LoadMode::LoadingCacheStreamFadeAsync);
}

TEST(AppUIButton, BouncesInRealTimeWhileTheGameIsPaused) {
    ButtonWorld w;
    AppUIButton& button = screens_layout::CornerButton(w.scene(), ButtonSide::TopLeft, "title");
    // The empty handler keeps the tap from requesting a level load, so that only the bounce is
    // left to watch.
    button._Event.Add([] {});
    w.StepSeconds(1.1f);
    // Time stops only after the button has had its first second, so this test covers the bounce
    // and not whether the waiting time runs while paused.
    engine::Time::SetTimeScale(0);
    Tap(w, *button.back);
    w.StepSeconds(0.15f);
    EXPECT_NE(button.back->transform().localScale(), engine::Vec3(1, 1, 1))
        << "the bounce moves while paused";
    // Together with the 0.15 s above, the bounce has had 0.65 s of real time and must have ended
    // exactly at scale 1.
    w.StepSeconds(0.5f);
    EXPECT_EQ(button.back->transform().localScale(), engine::Vec3(1, 1, 1));
    // The time scale is a static setting, so it goes back to 1 before the next test.
    engine::Time::SetTimeScale(1);
}

TEST(Home, FirstLaterTapOpensThePadlockAndLoadsOnce) {
    ButtonWorld w;
    Home& home = screens_layout::HomeButton(w.scene(), "title");
    Player play(w);
    play.For(0.1f);
    // The open padlock exists from the start but is scaled to nothing, so the player sees just the
    // closed one.
    EXPECT_EQ(home._UnlockSprite->transform().localScale(), engine::Vec3(0, 0, 0));
    Tap(w, *home._LockSprite);
    play.For(0.5f);
    EXPECT_TRUE(home.IsLocked()) << "a tap in the first second does nothing";

    // 0.1 + 0.5 + 0.5 = 1.1 s since the button appeared, so this tap counts.
    play.For(0.5f);
    Tap(w, *home._LockSprite);
    EXPECT_FALSE(home.IsLocked());
    EXPECT_TRUE(home._UnlockSprite->activeSelf());
    play.loads.ExpectOnly("title", 0.5f, LoadMode::LoadingCacheStreamFadeAsync);
    // The open padlock swaps in over 0.3 s while the closed one shrinks away.
    auto* grow = home._UnlockSprite->GetComponent<engine::TweenScale>();
    // Both tweens are read right after the tap. Their targets and durations are checked instead of
    // the picture's state at some later frame.
    auto* shrink = home._LockSprite->GetComponent<engine::TweenScale>();
    ASSERT_TRUE(grow && shrink);
    EXPECT_EQ(grow->to, engine::Vec3(1, 1, 1));
    EXPECT_EQ(shrink->to, engine::Vec3(0, 0, 0));
    EXPECT_EQ(grow->duration, 0.3f);
    EXPECT_EQ(home._UnlockSprite->GetComponent<engine::TweenAlpha>()->to, 1.f);
    EXPECT_EQ(home._LockSprite->GetComponent<engine::TweenAlpha>()->to, 0.f);
    // The half second after the accepted tap is over, so a tap ignored from here on is ignored
    // because the padlock is already open, not because the button is still waiting.
    play.For(0.55f);  // ready again, and the load has not replaced the scene yet
    Tap(w, *home._UnlockSprite);
    play.For(0.1f);
    // One sound and one load in the whole test: the tap in the first second and the one on the
    // open padlock left no trace.
    EXPECT_EQ(play.sounds.Count("button_press"), 1);
    EXPECT_EQ(play.loads.entries.size(), 1u);
}

TEST(Home, PressGrowsTheShownIcon) {
    ButtonWorld w;
    Home& home = screens_layout::HomeButton(w.scene(), "title");
    w.StepSeconds(1.1f);
    // The point is taken before the press, so the growing icon cannot change where the touch goes
    // down or comes up.
    const engine::Vec2 at = ScreenPointOf(*home._LockSprite);
    engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
    w.StepSeconds(0.3f);
    EXPECT_NEAR(home._LockSprite->transform().localScale().x, 1.2f, 1e-3f);
    // The finger is lifted 300 units to the right of the icon. The icon must shrink back, but the
    // padlock stays closed because a tap needs the release on the button too.
    engine::Input::InjectTouch(0, at + engine::Vec2(300, 0), engine::TouchPhase::Ended);
    w.StepSeconds(0.3f);
    EXPECT_NEAR(home._LockSprite->transform().localScale().x, 1.f, 1e-3f);
    EXPECT_TRUE(home.IsLocked()) << "released elsewhere: no tap";
}

// Views close in the reverse order of registration, one per press. The key's own action, here
// loading "title", comes only when the list is empty.
TEST(QuitApp, BackClosesTheNewestPopupFirst) {
    ButtonWorld w;
    QuitApp& quit = screens_layout::BackKey(w.scene(), BackType::Title, "title", LoadMode::StreamFadeAsync);
    engine::GameObject& older = Popup(w, "Privacy");
    engine::GameObject& newer = Popup(w, "Gate");
    quit.RegisterView(older);
    quit.RegisterView(newer);
    Player play(w);
    play.For(0.1f);
    BackKey(w);
    EXPECT_FALSE(engine::GameObject::Find("Gate"));
    EXPECT_TRUE(engine::GameObject::Find("Privacy"));
    BackKey(w);
    EXPECT_FALSE(engine::GameObject::Find("Privacy"));
    EXPECT_TRUE(quit._ViewLists.empty());
    EXPECT_TRUE(play.loads.entries.empty()) << "closing popups loads nothing";
    BackKey(w);
    play.loads.ExpectOnly("title", 0, LoadMode::StreamFadeAsync);  // the back key's own mode
}

// Destroying a view does not take it out of the list. The next press drops the dead entry and goes
// on to the live view below, so the player does not lose a press on a popup that is already gone.
TEST(QuitApp, ViewsDestroyedElsewhereArePrunedAtTheNextPress) {
    ButtonWorld w;
    QuitApp& quit = screens_layout::BackKey(w.scene(), BackType::Title, "title");
    engine::GameObject& kept = Popup(w, "Contact");
    engine::GameObject& closed = Popup(w, "Ad");
    quit.RegisterView(kept);
    quit.RegisterView(closed);
    engine::Destroy(closed);
    Player play(w);
    play.For(0.1f);
    EXPECT_EQ(quit._ViewLists.size(), 2u) << "kept until the next press";
    BackKey(w);
    EXPECT_FALSE(engine::GameObject::Find("Contact")) << "the dead entry was skipped, the live one closed";
    EXPECT_TRUE(quit._ViewLists.empty());
    EXPECT_TRUE(play.loads.entries.empty());
}

TEST(QuitApp, APopupWithACloseHookIsClosedThroughIt) {
    ButtonWorld w;
    QuitApp& quit = screens_layout::BackKey(w.scene(), BackType::Title, "title");
    engine::GameObject& ad = Popup(w, "AdView");
    // A stand-alone component with a "Close" hook. The hook reads the closed pointer when it is
    // called, not when it is added, so the pointer must be set before the first back press.
    struct Panel : engine::Component {
        int* closed = nullptr;
        void Awake() override {
            AddHook("Close", [this] { ++*closed; });
        }
    };
    // The counter lives in the test and not in the component, so it can still be read after the
    // view and its Panel are destroyed.
    int closed = 0;
    {
        engine::BuildBatch batch;
        ad.AddComponent<Panel>().closed = &closed;
    }
    quit.RegisterView(ad);
    w.Step();
    BackKey(w);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(engine::GameObject::Find("AdView"));
}

// Close hooks that change the view under the back key's hand: one adds components while the hooks are
// being called, one destroys the view at once itself. Every hook the view had runs once, and the
// view goes without a second destruction.
TEST(QuitApp, CloseHooksThatChangeTheViewAreSafe) {
    // Sits between the two Panels, so the back key also has to pass a component that has no hook.
    struct Extra : engine::Component {};
    struct Panel : engine::Component {
        int* closed = nullptr;
        bool grow = false, destroyView = false;
        void Awake() override {
            // The 64 Panels added while growing share the same counter and have the same hook. If
            // the back key also called components added during its walk, the count would go up to
            // 66 instead of 2.
            AddHook("Close", [this] {
                ++*closed;
                if (grow)
                    for (int i = 0; i < 64; ++i)
                        gameObject().AddComponent<Panel>().closed = closed;
                // Destroying the view also ends this Panel, and the lambda reaches closed and grow
                // through it. That is why the destruction is the last statement; nothing of the
                // Panel may be used after it.
                if (destroyView) engine::DestroyImmediate(gameObject());
            });
        }
    };
    struct Case {
        const char* name;
        bool grow, destroyView;
    };
    for (const Case& c :
         {Case{"grows", true, false}, Case{"destroys itself", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        ButtonWorld w;
        QuitApp& quit = screens_layout::BackKey(w.scene(), BackType::Title, "title");
        engine::GameObject& ad = Popup(w, "AdView");
        int closed = 0;
        {
            engine::BuildBatch batch;
            // The first Panel may grow the view and the second may destroy it, so the "both" case
            // mixes the two kinds of change within a single press.
            Panel& first = ad.AddComponent<Panel>();
            first.closed = &closed;
            first.grow = c.grow;
            ad.AddComponent<Extra>();
            Panel& second = ad.AddComponent<Panel>();
            second.closed = &closed;
            second.destroyView = c.destroyView;
        }
        quit.RegisterView(ad);
        Player play(w);
        play.For(0.1f);
        BackKey(w);
        EXPECT_EQ(closed, 2) << "the two hooks the view had, once each";
        EXPECT_FALSE(engine::GameObject::Find("AdView"));
        EXPECT_TRUE(quit._ViewLists.empty());
        EXPECT_TRUE(play.loads.entries.empty());
    }
}

// For BackType::EXP the key opens a dialog instead of loading. The dialog is put on the same view
// list as the popups, and that is what makes the next press close it and not stack a second one.
TEST(QuitApp, LeaveDialogOpensOnceAndTheNextPressClosesIt) {
    ButtonWorld w;
    QuitApp& quit = screens_layout::BackKey(w.scene(), BackType::EXP, "selectscene");
    Player play(w);
    play.For(0.1f);
    BackKey(w);
    auto dialogs = engine::GameObject::FindObjectsOfType<ConfirmView>();
    ASSERT_EQ(dialogs.size(), 1u);
    ConfirmView& dialog = *dialogs[0];
    EXPECT_EQ(dialog._BackLevelName, "selectscene");
    EXPECT_EQ(dialog.transform().parent(), &engine::UIRoot::Get().transform());
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the game stands still under the dialog";
    ASSERT_EQ(quit._ViewLists.size(), 1u);

    // Closing must also set the time scale back to 1, otherwise the game would stay frozen with no
    // dialog to leave.
    BackKey(w);
    w.Step();
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<ConfirmView>().empty());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(play.loads.entries.empty());
    BackKey(w);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<ConfirmView>().size(), 1u) << "and it opens again";
}

TEST(QuitApp, QuitTypeQuitsTheGame) {
    ButtonWorld w;
    screens_layout::BackKey(w.scene(), BackType::Quit, "title");
    w.Step();
    EXPECT_FALSE(w.engine().quitRequested());
    BackKey(w);
    EXPECT_TRUE(w.engine().quitRequested());
}

// The back key disappears only when LoadLevel accepts the request. After a refusal the player
// stays on this screen and still needs the key.
TEST(QuitApp, AnAcceptedLoadRemovesTheBackKey) {
    ButtonWorld w;
    screens_layout::BackKey(w.scene(), BackType::EXP, "title");
    Player play(w);
    play.For(0.1f);
    // Pretends that a load is already running, which makes LoadLevel return false.
    App::Level()->_IsLoading = true;
    EXPECT_FALSE(App::Level()->LoadLevel("planeselect", 0, LoadMode::Default));
    w.Step();
    EXPECT_TRUE(engine::GameObject::FindObjectOfType<QuitApp>()) << "a refused request leaves it";
    App::Level()->_IsLoading = false;
    EXPECT_TRUE(App::Level()->LoadLevel("planeselect", 5, LoadMode::Default));
    w.Step();
    EXPECT_FALSE(engine::GameObject::FindObjectOfType<QuitApp>());
    BackKey(w);
    EXPECT_FALSE(engine::GameObject::FindObjectOfType<ConfirmView>())
        << "the back key is dead during the load";
}

// Both answers must close the dialog, play one click and restart time, although the time scale is
// 0 when they are tapped. They differ only in the load.
TEST(ConfirmView, ButtonsWorkWhilePausedAndRestoreTime) {
    struct Case {
        const char* button;
        bool loads;
    };
    for (const Case& c : {Case{"closeButton", false}, Case{"trueButton", true}}) {
        SCOPED_TRACE(c.button);
        ButtonWorld w;
        App::Language()->SetLanguage(LanguageType::English);
        screens_layout::BackKey(w.scene(), BackType::EXP, "title");
        Player play(w);
        play.For(0.1f);
        BackKey(w);
        ConfirmView* dialog = engine::GameObject::FindObjectOfType<ConfirmView>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->_English->activeSelf());
        EXPECT_FALSE(dialog->_Chinese->activeSelf());
        // The name is turned into a std::string because == between two const char pointers would
        // compare addresses and not the text.
        Tap(w, *(std::string(c.button) == "closeButton" ? dialog->closeButton : dialog->trueButton));
        w.Step();
        play.For(0.1f);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_FALSE(engine::GameObject::FindObjectOfType<ConfirmView>());
        EXPECT_EQ(play.sounds.Count("button_press"), 1);
        if (c.loads)
            play.loads.ExpectOnly("title", 0, LoadMode::LoadingCacheStreamFadeAsync);
        else
            EXPECT_TRUE(play.loads.entries.empty());
    }
}

TEST(ConfirmView, ShowsTheChineseTextForChinese) {
    ButtonWorld w;
    App::Language()->SetLanguage(LanguageType::Chinese);
    // The dialog is created directly from its template, without a back key, so the text choice is
    // tested alone.
    engine::GameObject* dialog =
        engine::Templates::Instantiate("Confirm/ConfirmView", engine::UIRoot::Get().transform());
    ASSERT_NE(dialog, nullptr);
    w.Step();
    ConfirmView* view = dialog->GetComponent<ConfirmView>();
    EXPECT_TRUE(view->_Chinese->activeSelf());
    EXPECT_FALSE(view->_English->activeSelf());
    // Neither button nor back key is involved here. The time scale has to return to 1 through the
    // dialog's own removal.
    engine::Destroy(*dialog);
    w.Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.f) << "a dialog gone any other way lets the game run again";
}
