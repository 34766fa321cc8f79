/*
 * Checks the helpers meant for people testing the game: the log console, the language and
 * quick-test buttons, the frame-rate and resolution displays and a layer probe. Each test makes a
 * ToolWorld, which picks the test or release model, adds a camera and empties the console's
 * entries, and then creates the component it needs. Much of what is checked lives in static or
 * global state, such as the entry lists, the measuring function and the screen size, so ToolWorld
 * puts it back when it goes.
 */
#include <gtest/gtest.h>

#include "app/MgrLanguage.hpp"
#include "content/screens/CornerButtons.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "screens/InAppButtonView.hpp"
#include "screens/MyWdsCompoment.hpp"
#include "screens/QuickTest.hpp"
#include "screens/ScreenProbes.hpp"
#include "screens/ShowFPS.hpp"
#include "screens/ShowResolution.hpp"
#include "screens/TestConsole.hpp"

using namespace screens_test;

namespace {

// The base world is built with the game's content, and the model is chosen before any component is
// created, since some of them behave differently in the release model.
struct ToolWorld : engine::TestWorld {
    explicit ToolWorld(bool testModel = true) : engine::TestWorld(GameContent()) {
        if (testModel) UseTestModel();
        screens_layout::MainCamera(scene(), engine::Color::White());
        // The entries are static and outlive any console, so those of an earlier test would spoil
        // the counts.
        TestConsole::ClearEntries();
    }
    // Restores what a test may have replaced: the entries, the function that measures them and the
    // resolution. It runs even when an ASSERT leaves the test early.
    ~ToolWorld() {
        TestConsole::ClearEntries();
        TestConsole::MyDebug::measure = nullptr;
        engine::Screen::SetResolution(1280, 720);
    }
};

// The console adds its start entry while it is being created, before any step, so a test that
// counts entries begins at one.
TestConsole& Console(engine::TestWorld& w) {
    return w.Create("Console").AddComponent<TestConsole>();
}

std::size_t Entries() {
    return TestConsole::MyDebug::names.size();
}

// Counts calls across all tests in the program, so a test sets it to zero just before the part it
// measures.
int measured = 0;
// A fixed height puts entry i at 50 + 20 x i in the content when the scale is 1, which lets a test
// work out the visible entries by hand.
float TwentyPixels(const std::string&, float, int) {
    ++measured;
    return 20;
}

}  // namespace

TEST(TestConsole, StartsWithItsOwnEntry) {
    ToolWorld w;
    Console(w);
    ASSERT_EQ(Entries(), 1u);
    EXPECT_EQ(TestConsole::MyDebug::names[0], "调试测试程序");
    EXPECT_EQ(TestConsole::MyDebug::messages[0],
              "已启动！isLog : True; isWarning : True; isError : True; isException : True");
}

TEST(TestConsole, KindsAreColouredOrDropped) {
    struct Case {
        LogKind kind;
        bool enabled;
        const char* tag;  // null: dropped
    };
    const Case cases[] = {
        {LogKind::Error, true, "<color=#A90404FF>"},
        {LogKind::Error, false, nullptr},
        {LogKind::Warning, true, "<color=#0002FFFF>"},
        {LogKind::Warning, false, nullptr},
        {LogKind::Log, true, "<color=#000000FF>"},
        {LogKind::Log, false, nullptr},
        {LogKind::Exception, true, "<color=#A90404FF>"},
        {LogKind::Exception, false, nullptr},
        {LogKind::Assert, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.enabled);
        ToolWorld w;
        TestConsole& console = Console(w);
        // Everything is switched on first and then at most one switch is turned off, so a dropped
        // message can only be due to its own kind.
        console.isError = console.isWarning = console.isLog = console.isException = true;
        switch (c.kind) {
            case LogKind::Error:
                console.isError = c.enabled;
                break;
            case LogKind::Warning:
                console.isWarning = c.enabled;
                break;
            case LogKind::Log:
                console.isLog = c.enabled;
                break;
            case LogKind::Exception:
                console.isException = c.enabled;
                break;
            // Assert has no switch of its own: it is dropped even with all four on.
            case LogKind::Assert:
                break;
        }
        const std::size_t before = Entries();
        // Called directly instead of through the engine log, so each kind can be passed in as it
        // is.
        console.OnLogMessage("tractor stalled", "", c.kind);
        if (!c.tag) {
            EXPECT_EQ(Entries(), before);
            continue;
        }
        ASSERT_EQ(Entries(), before + 1);
        EXPECT_EQ(TestConsole::MyDebug::names.back(), std::string(c.tag) + "tractor stalled</color>");
        EXPECT_EQ(TestConsole::MyDebug::messages.back(), std::string(c.tag) + "</color>")
            << "the log has no stack traces: the second half stays empty";
        // The console also keeps the latest coloured text in output.
        EXPECT_EQ(console.output, TestConsole::MyDebug::names.back());
    }
}

TEST(TestConsole, HearsTheEngineLogUntilItIsDestroyed) {
    ToolWorld w;
    TestConsole& console = Console(w);
    engine::Log::Warning("the cow is shy");
    // The start entry and this warning make two.
    ASSERT_EQ(Entries(), 2u);
    EXPECT_EQ(TestConsole::MyDebug::names[1], "<color=#0002FFFF>the cow is shy</color>");
    engine::Destroy(console.gameObject());
    // The destruction is carried out by the step; only then is the console expected to have
    // stopped listening.
    w.Step();
    engine::Log::Info("after the console");
    engine::Log::Warning("after the console");
    EXPECT_EQ(Entries(), 2u) << "a destroyed console no longer listens";
}

TEST(TestConsole, ScaleIsTheWholeNumberOfTimes720FitsTheWidth) {
    struct Case {
        int width;
        float scale;
    };
    // The scale is the width divided by 720, rounded down: 1439 gives 1, 1440 gives 2, and 2200
    // gives 3 because 3 x 720 is 2160. At 700 it is 0.
    for (const Case& c :
         {Case{700, 0}, Case{720, 1}, Case{1280, 1}, Case{1439, 1}, Case{1440, 2}, Case{2200, 3}}) {
        SCOPED_TRACE(c.width);
        ToolWorld w;
        // Set before the console exists, so that its first step already works with this width.
        engine::Screen::SetResolution(c.width, 720);
        TestConsole& console = Console(w);
        w.Step();
        auto& debug = *console.GetComponent<TestConsole::MyDebug>();
        EXPECT_EQ(debug.scale, c.scale);
        debug.shown = true;
        const auto layout = debug.MakeLayout();
        const float s = c.scale, W = static_cast<float>(c.width), H = 720;
        // For a width of 1440 the scale is 2, so the clear button is 100 wide and high and starts
        // at 1440 - 280 = 1160 and 720 - 140 = 580. At scale 0 both buttons shrink to nothing.
        EXPECT_EQ(layout.clear, (engine::Rect{W - 140 * s, H - 70 * s, 50 * s, 50 * s}));
        EXPECT_EQ(layout.show, (engine::Rect{W - 70 * s, H - 70 * s, 50 * s, 50 * s}));
        EXPECT_EQ(layout.buttonFontSize, static_cast<int>(20 * s));
        EXPECT_EQ(layout.entryFontSize, static_cast<int>(10 * s));
        // Only the offset of the list follows the scale. Its size is a share of the screen, so
        // entries are still laid out at scale 0.
        EXPECT_EQ(layout.list, (engine::Rect{25 * s, 10 * s, 0.8f * W, 0.5f * H}));
        EXPECT_EQ(layout.content.h, 300 * s + 75000);
        ASSERT_FALSE(layout.entries.empty());
        EXPECT_EQ(layout.entries[0].rect.y, 50 * s);
        EXPECT_EQ(layout.entries[0].text, TestConsole::MyDebug::EntryText(0));
    }
}

TEST(TestConsole, OnlyTheEntriesInTheWindowAreLaidOutAndEachIsMeasuredOnce) {
    ToolWorld w;
    TestConsole::MyDebug::measure = TwentyPixels;
    TestConsole& console = Console(w);
    // Together with the console's start entry this makes 1000.
    for (int i = 0; i < 999; ++i)
        TestConsole::AddEntry("entry", std::to_string(i));
    w.Step();
    auto& debug = *console.GetComponent<TestConsole::MyDebug>();
    EXPECT_TRUE(debug.MakeLayout().entries.empty()) << "nothing is laid out while hidden";
    debug.shown = true;
    measured = 0;
    auto layout = debug.MakeLayout();
    // The first layout needs the height of every entry, even those out of sight, because each
    // position depends on the heights above it.
    EXPECT_EQ(measured, 1000);
    // The window is 360 px high; the list starts 50 px down the content.
    ASSERT_EQ(layout.entries.size(), 16u);
    EXPECT_EQ(layout.entries.front().index, 0u);
    // Entry 15 starts at 50 + 15 x 20 = 350, still inside the window; entry 16 would start at 370.
    EXPECT_EQ(layout.entries.back().index, 15u);

    // Entry 497 covers 9990 to 10010, so it is cut by the window's top edge at 10000 and still has
    // to be laid out.
    debug.scrollPosition.y = 20 * 500;  // down to entry 497 at the window's top
    layout = debug.MakeLayout();
    EXPECT_EQ(measured, 1000) << "heights are kept";
    ASSERT_FALSE(layout.entries.empty());
    EXPECT_EQ(layout.entries.front().index, 497u);
    // Eighteen entries of 20 px fill 360 px, and one more fits when the first and last are cut:
    // here 497 to 515.
    EXPECT_LE(layout.entries.size(), 19u);
    for (const auto& e : layout.entries) {
        EXPECT_EQ(e.rect.y, 50 + 20.f * static_cast<float>(e.index));
        // Both bounds are strict: an entry that merely touches an edge of the window is not laid
        // out.
        EXPECT_GT(e.rect.y + e.rect.h, debug.scrollPosition.y);
        EXPECT_LT(e.rect.y, debug.scrollPosition.y + 360);
    }
    TestConsole::AddEntry("one", "more");
    debug.MakeLayout();
    EXPECT_EQ(measured, 1001) << "only the new entry is measured";
    // Clearing must also drop the kept heights. The new entry takes index 0, whose old height was
    // known, and yet it is measured, bringing the count to 1002.
    TestConsole::ClearEntries();
    TestConsole::AddEntry("fresh", "start");
    layout = debug.MakeLayout();
    EXPECT_EQ(measured, 1002);
    EXPECT_TRUE(layout.entries.empty()) << "scrolled far below the one entry left";
}

TEST(TestConsole, ShowAndClearButtonsAnswerTaps) {
    ToolWorld w;
    TestConsole& console = Console(w);
    w.Step();
    auto& debug = *console.GetComponent<TestConsole::MyDebug>();
    // Taken while the list is hidden: the buttons are laid out either way and stay in place, so
    // these rectangles serve for all three taps.
    const auto layout = debug.MakeLayout();
    // At 1280 by 720 the show button is centred at 1235, 675 from the top, which becomes the touch
    // point 1235, 45.
    auto tapGui = [&](engine::Rect r) {  // GUI rectangles are top-left; touches bottom-left
        Tap(w, engine::Vec2{r.x + r.w / 2, 720 - (r.y + r.h / 2)});
    };
    EXPECT_EQ(debug.showCaption, "Show");
    tapGui(layout.show);
    EXPECT_TRUE(debug.shown);
    EXPECT_EQ(debug.showCaption, "Hide");
    tapGui(layout.show);
    EXPECT_FALSE(debug.shown);
    EXPECT_EQ(debug.showCaption, "Show");
    // Without an entry to remove, the check after the clear tap would prove nothing.
    ASSERT_GT(Entries(), 0u);
    tapGui(layout.clear);
    EXPECT_EQ(Entries(), 0u);
}

TEST(InAppButtonView, CyclesThroughTheSupportedLanguagesAndWraps) {
    ToolWorld w;
    MgrLanguage& language = *App::Language();
    // With a single language, first, second and last would be the same and no step could be told
    // apart.
    ASSERT_GE(language._CurrentSupportLanguageList.size(), 2u);
    const std::string first = language._CurrentSupportLanguageList.front();
    const std::string last = language._CurrentSupportLanguageList.back();
    const std::string second = language._CurrentSupportLanguageList[1];
    // The supported list holds names while SetLanguage takes a number, so each number is turned
    // into its name until one matches.
    auto set = [&](const std::string& name) {
        for (int v = 0; v < kLanguageCount; ++v)
            if (name == MgrLanguage::MemberName(static_cast<LanguageType>(v))) language.SetLanguage(v);
    };
    set(last);
    InAppButtonView::CycleLanguage();
    EXPECT_EQ(MgrLanguage::MemberName(language.GetLanguage()), first) << "from the last to the first";
    InAppButtonView::CycleLanguage();
    EXPECT_EQ(MgrLanguage::MemberName(language.GetLanguage()), second);
    EXPECT_EQ(InAppButtonView::ShowLanguageLabel(), "系统语言\n<color=green>" + second + "</color>");

    // Stepping through an empty list has no next entry to take, so the language must stay and a
    // warning is logged.
    language._CurrentSupportLanguageList.clear();
    InAppButtonView::CycleLanguage();
    EXPECT_EQ(MgrLanguage::MemberName(language.GetLanguage()), second) << "an empty list changes nothing";
    EXPECT_TRUE(w.SawWarning("No supported languages"));
}

TEST(InAppButtonView, ItsButtonsRunTheirActionAndRefillTheLabel) {
    ToolWorld w;
    screens_layout::TestPanel(w.scene(), "carassembly");
    // Set before the first frames run, so that the label is filled with a known language.
    App::Language()->SetLanguage(LanguageType::Chinese);
    Player play(w);
    play.For(0.1f);
    InAppButtonView* panel = engine::GameObject::FindObjectOfType<InAppButtonView>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->transform().childCount(), 2);
    engine::GameObject& languageButton = panel->transform().GetChild(0)->gameObject();
    engine::GameObject& quickButton = panel->transform().GetChild(1)->gameObject();
    // The text sits on a label that is the button's first child.
    auto label = [](engine::GameObject& b) {
        return b.transform().GetChild(0)->gameObject().GetComponent<engine::UILabel>()->text;
    };
    EXPECT_EQ(label(languageButton), "系统语言\n<color=green>Chinese</color>");
    EXPECT_EQ(label(quickButton), "快速测试\n<color=green>跳过</color>");
    Tap(w, languageButton);
    // Which language comes next depends on the supported list, so the test asks only that it has
    // changed and that the label agrees.
    EXPECT_NE(App::Language()->GetLanguage(), LanguageType::Chinese);
    EXPECT_EQ(label(languageButton), InAppButtonView::ShowLanguageLabel()) << "filled again after the tap";
    EXPECT_NE(label(languageButton), "系统语言\n<color=green>Chinese</color>");
    Tap(w, quickButton);
    // The quick button goes through the scene's own quick test, which here loads one scene.
    ASSERT_EQ(play.loads.entries.size(), 1u);
    EXPECT_EQ(play.loads.entries[0].what, "carassembly");
}

TEST(InAppButtonView, QuickTestInASceneWithoutOneLogsAnError) {
    ToolWorld w;
    w.ExpectError("该场景没有快速测试脚本");
    InAppButtonView::RunQuickTest();
    EXPECT_TRUE(w.SawError("该场景没有快速测试脚本"));
}

TEST(QuickTest, RunsOnlyInTheTestModel) {
    struct Case {
        bool testModel, withEvent;
        int loads, events;
        const char* logged;
    };
    // An event takes the place of the level load, so the second case counts no load. In the
    // release model neither happens, whether an event is set or not.
    const Case cases[] = {{true, false, 1, 0, "quick test:  next level : planeselect   loadType: FadeAsync"},
                          {true, true, 0, 1, "quick test : event"},
                          {false, false, 0, 0, nullptr},
                          {false, true, 0, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.testModel << c.withEvent);
        ToolWorld w(c.testModel);
        std::vector<std::string> logged;
        const int sub =
            engine::Log::Subscribe([&](engine::LogLevel, const std::string& m) { logged.push_back(m); });
        Player play(w);
        play.For(0.1f);
        QuickTest& quick = w.Create("QuickTest").AddComponent<QuickTest>();
        quick.NextLevel = "planeselect";
        quick.loadType = LoadMode::FadeAsync;
        int events = 0;
        if (c.withEvent) quick.Event = [&] { ++events; };
        engine::Log::SetEnabled(true);  // the release model switched the log off at start
        quick.Run();
        EXPECT_EQ(static_cast<int>(play.loads.entries.size()), c.loads);
        EXPECT_EQ(events, c.events);
        if (c.logged) {
            // Other messages may be logged as well, so the expected one is looked for anywhere in
            // the list.
            EXPECT_NE(std::find(logged.begin(), logged.end(), c.logged), logged.end());
        }
        // The subscriber holds a reference to this pass's list and must be gone before the list
        // is.
        engine::Log::Unsubscribe(sub);
    }
}

TEST(ShowFPS, SmoothsTheRealFrameTimeAndSizesTheLabelByTheScreen) {
    ToolWorld w;
    engine::Time::SetTimeScale(0);  // real time, not game time
    ShowFPS& fps = w.Create("FPS").AddComponent<ShowFPS>();
    // Five seconds at a steady 60 steps a second give the smoothed value time to settle at 1/60 s,
    // shown as 16.7 ms.
    w.Step(300);
    EXPECT_NEAR(fps.deltaTime, 1.f / 60, 1e-5f);
    EXPECT_EQ(fps.Text(), "16.7 ms (60 fps)");
    EXPECT_EQ(fps.LabelRect(), (engine::Rect{1088, 0, 1280, 14}));
    EXPECT_EQ(fps.FontSize(), 25);
    // The time scale is global. The checks above are EXPECTs, which do not end the test, so this
    // line is reached even after a failure.
    engine::Time::SetTimeScale(1);
}

TEST(ShowResolution, SetsItsWindowAndSurvivesLoads) {
    ToolWorld w;
    w.Create("Resolution").AddComponent<ShowResolution>();
    // The size has changed as soon as the component is added, with no step in between.
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::height(), 886);
    EXPECT_EQ(ShowResolution::Text(), "Resolution  width 1920  height886");
    w.Step();
    engine::SceneManager::LoadScene("Test");
    w.Step();
    // Loading a scene removes the objects of the old one, so the component can only be found if it
    // was kept across the load.
    EXPECT_NE(engine::GameObject::FindObjectOfType<ShowResolution>(), nullptr);
}

TEST(MyWdsCompoment, TellsItsSevenLayersAndNothingOutsideThem) {
    ToolWorld w;
    std::vector<std::string> logged;
    const int sub =
        engine::Log::Subscribe([&](engine::LogLevel, const std::string& m) { logged.push_back(m); });
    MyWdsCompoment& probe = w.Create("Probe").AddComponent<MyWdsCompoment>();
    // Bits 0, 2 and 6 are set among the seven layers, which the log calls 1, 3 and 7. Bits 7 and
    // 31 are set too, so that answering false for them shows the limit at work.
    probe.layer = 0b1000101u | (1u << 7) | (1u << 31);
    w.Step();
    engine::Log::Unsubscribe(sub);
    struct Case {
        int n;
        bool set;
    };
    // The numbers -1, 32 and 1000 are no valid shift for a 32-bit mask, so the range has to be
    // checked before the bit is.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{6, true}, Case{-1, false},
                          Case{7, false}, Case{31, false}, Case{32, false}, Case{1000, false}})
        EXPECT_EQ(probe.HasLayer(c.n), c.set) << c.n;
    const std::vector<std::string> want = {"Layer1True",  "Layer2False", "Layer3True", "Layer4False",
                                           "Layer5False", "Layer6False", "Layer7True"};
    // Only the last seven messages are compared, as others may have been logged before the
    // probe's.
    EXPECT_EQ(std::vector<std::string>(logged.end() - 7, logged.end()), want);
}

TEST(App, TheTestModelMakesTheConsoleAndTheReleaseModelDoesNot) {
    for (bool testModel : {true, false}) {
        ToolWorld w(testModel);
        App::Instance();
        // Both tools hang on the model alone: present in the test model, absent in the release
        // model.
        EXPECT_EQ(engine::GameObject::FindObjectOfType<TestConsole>() != nullptr, testModel);
        EXPECT_EQ(engine::GameObject::FindObjectOfType<ShowFPS>() != nullptr, testModel);
    }
}
