/*
 * Checks the life of the application root: how the first access builds it with its managers, what
 * a template may supply or lack, and what remains at shutdown. The root is made lazily, so tests
 * register a template, set up whatever start-up should see, and only then touch an accessor. Log
 * lines are watched to prove that a step ran exactly once. Some state is static and outlives a
 * world, so tests that change it put it back or set it first.
 */
#include "app/App.hpp"

#include <gtest/gtest.h>

#include "AppTestSupport.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrBundle.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLanguage.hpp"
#include "app/MgrLevel.hpp"
#include "app/MgrPrefab.hpp"
#include "app/MgrResource.hpp"
#include "app/MgrScene.hpp"
#include "app/MgrTool.hpp"
#include "content/Register.hpp"
#include "engine/io/Settings.hpp"
#include "engine/platform/Application.hpp"
#include "support/TestWorld.hpp"

using engine::GameObject;
using engine::TestWorld;

namespace {

// Compares whole names, so "App" does not count "App(Clone)". Objects already marked for
// destruction are left out, even though they may still be in the scene's list.
int CountNamed(const std::string& name) {
    int n = 0;
    engine::SceneManager::ForEachLoadedScene([&](engine::Scene& s) {
        for (auto& o : s.objects())
            if (o->name() == name && !o->destroyPending()) ++n;
    });
    return n;
}

// Counts log lines equal to the whole text, from its construction on, so it must exist before the
// step that logs. The handler captures this object, which is why the destructor has to unsubscribe
// it.
struct LogCounter {
    explicit LogCounter(std::string text) : text_(std::move(text)) {
        id_ = engine::Log::Subscribe([this](engine::LogLevel, const std::string& m) {
            if (m == text_) ++count;
        });
    }
    ~LogCounter() { engine::Log::Unsubscribe(id_); }
    int count = 0;

private:
    std::string text_;
    int id_;
};

class Marker : public engine::Component {};

// Asks for a manager while its object goes down, as some objects do when the engine shuts down.
class LateUser : public engine::Component {
public:
    // Static, because the component is already gone with its world when the test reads the number.
    static inline int answers = 0;

protected:
    void OnDestroy() override {
        if (MgrTool* tool = App::Tool()) {
            ++answers;
            tool->DelayCall(1, [] {});
        }
    }
};

}  // namespace

TEST(App, FirstAccessCreatesOneRootWithItsManagersInOrder) {
    TestWorld world;
    RegisterTestApp();
    LogCounter startups("<color=#ff0000>RELEASE</color>");

    // This access, and not the registration, builds the root; the counter above is in place by
    // then.
    MgrTool* tool = App::Tool();
    ASSERT_NE(tool, nullptr);
    App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->gameObject().name(), "App");
    EXPECT_TRUE(app->gameObject().scene().isPersistent());

    std::vector<std::string> children;
    for (engine::Transform* t : app->transform().children())
        children.push_back(t->gameObject().name());
    const std::vector<std::string> expected = {"MgrData",   "MgrLanguage", "MgrTool",   "MgrResource",
                                               "MgrBundle", "MgrAudio",    "MgrPrefab", "MgrLevel"};
    EXPECT_EQ(children, expected);

    // Each manager sits on the child that bears its name, not on the root itself.
    EXPECT_EQ(&App::Data()->gameObject(), &app->transform().Find("MgrData")->gameObject());
    EXPECT_EQ(&App::Language()->gameObject(), &app->transform().Find("MgrLanguage")->gameObject());
    EXPECT_EQ(&App::Audio()->gameObject(), &app->transform().Find("MgrAudio")->gameObject());
    EXPECT_EQ(&App::Level()->gameObject(), &app->transform().Find("MgrLevel")->gameObject());
    EXPECT_NE(App::Resource(), nullptr);
    EXPECT_NE(App::Bundle(), nullptr);
    EXPECT_NE(App::Prefab(), nullptr);

    // Later calls create nothing and the creation step ran once.
    EXPECT_EQ(App::Tool(), tool);
    EXPECT_EQ(App::Instance(), app);
    world.Step(3);
    EXPECT_EQ(CountNamed("App"), 1);
    EXPECT_EQ(CountNamed("MgrTool"), 1);
    EXPECT_EQ(startups.count, 1);
}

// The manager is found by its component, whatever its object is called, so no child named
// "MgrTool" is added next to "Tools".
TEST(App, ManagersAlreadyInTheTemplateAreTakenNotDuplicated) {
    TestWorld world;
    RegisterTestApp({.extra = [](GameObject& root) {
        GameObject& tools = GameObject::Create("Tools", &root.scene());
        tools.transform().SetParent(&root.transform(), false);
        tools.AddComponent<MgrTool>();
    }});
    ASSERT_NE(App::Tool(), nullptr);
    EXPECT_EQ(App::Tool()->gameObject().name(), "Tools");
    EXPECT_EQ(CountNamed("MgrTool"), 0);
}

// Both worlds use one data folder, one after the other. The first start writes "false" to the
// settings but leaves the flag true for its own session; the second start reads the setting and
// gets false.
TEST(App, FirstRunIsTrueOnlyOnTheFirstStartOfADataFolder) {
    engine::TempDir data;
    {
        TestWorld world({.dataDir = data.path()});
        RegisterTestApp();
        ASSERT_TRUE(App::HasInstance());
        EXPECT_TRUE(App::FirstRun);
        EXPECT_EQ(engine::Settings::GetString("FirstRun"), "false");
        world.Step();
    }
    {
        TestWorld world({.dataDir = data.path()});
        RegisterTestApp();
        ASSERT_TRUE(App::HasInstance());
        EXPECT_FALSE(App::FirstRun);
    }
}

TEST(App, ASecondCopyNeitherReplacesTheManagersNorFlipsFirstRun) {
    TestWorld world;
    RegisterTestApp();
    App* first = App::Instance();
    MgrTool* tool = App::Tool();
    MgrAudio* audio = App::Audio();
    ASSERT_TRUE(App::FirstRun);

    GameObject* copy = engine::Templates::Instantiate("App");
    ASSERT_NE(copy, nullptr);
    // The copy removes itself during this frame; the managers and the flag must come from the
    // first root before and after.
    world.Step();

    EXPECT_EQ(App::Instance(), first);
    EXPECT_EQ(App::Tool(), tool);
    EXPECT_EQ(App::Audio(), audio);
    EXPECT_TRUE(App::FirstRun);
    EXPECT_TRUE(world.SawWarning("second \"App\""));
    EXPECT_EQ(CountNamed("App(Clone)"), 0);
}

// A template without its data or language manager makes no half root: the game refuses to start,
// says why, asks to quit, and does not try again.
TEST(App, ARootWithoutDataOrLanguageRefusesToStart) {
    struct Case {
        bool data, language;
        const char* error;
    };
    const Case cases[] = {
        {false, true, "The template \"App\" has no child \"MgrData\" with MgrData: the game cannot start"},
        {true, false,
         "The template \"App\" has no child \"MgrLanguage\" with MgrLanguage: the game cannot start"},
        {false, false,
         "The template \"App\" has no child \"MgrData\" with MgrData and \"MgrLanguage\" with MgrLanguage: "
         "the game cannot start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TestWorld world;
        world.ExpectError("the game cannot start");
        // Matches the complete message, so each case also checks that exactly the absent managers
        // are named. A count that stays at 1 after further accesses shows that the start was not
        // repeated.
        LogCounter refusals(c.error);
        RegisterTestApp({.withData = c.data, .withLanguage = c.language});
        EXPECT_FALSE(App::HasInstance());
        EXPECT_EQ(refusals.count, 1);
        EXPECT_TRUE(world.engine().quitRequested());
        EXPECT_EQ(App::Tool(), nullptr) << "no manager of a half root is handed out";
        EXPECT_EQ(App::Level(), nullptr);
        world.Step();
        EXPECT_EQ(CountNamed("App"), 0) << "the half root is gone";
        EXPECT_EQ(CountNamed("MgrTool"), 0);
        EXPECT_FALSE(App::HasInstance());
        EXPECT_EQ(refusals.count, 1) << "not tried again";
    }
}

// A run of the game makes its root before any scene: a root that cannot start leaves no scene to load.
TEST(App, AGameRunWithAHalfRootHasNoSceneToStart) {
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        TestWorld world;
        if (!whole) world.ExpectError("the game cannot start");
        bool scenes = false;
        // The variable becomes true only if the second callback runs and finds a root. Having no
        // root must therefore leave it false.
        RegisterContentAndStartApp([whole] { RegisterTestApp({.withData = whole}); },
                                   [&] { scenes = App::HasInstance(); });
        EXPECT_EQ(App::HasInstance(), whole);
        EXPECT_EQ(scenes, whole) << "the scenes come after a root that started";
    }
}

// Follows the accessor through one life: a plain controller is made on demand, a loaded scene's
// own controller takes its place, setting null logs an error and keeps it, and the next load
// destroys it so that a new plain one is made.
TEST(App, SceneAccessorMakesAPlainControllerOnlyWhenNoneIsRegistered) {
    TestWorld world;
    RegisterTestApp();
    engine::SceneManager::RegisterScene("WithController", [](engine::Scene& s) {
        GameObject::Create("Controller", &s).AddComponent<MgrScene>();
    });

    MgrScene* plain = App::Scene();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->gameObject().name(), "MgrScene");
    EXPECT_EQ(App::Scene(), plain);

    engine::SceneManager::LoadScene("WithController");
    MgrScene* controller = App::Scene();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject().name(), "Controller");

    world.ExpectError("MgrScene Error!");
    App::SetScene(nullptr);
    EXPECT_TRUE(world.SawError("MgrScene Error!"));
    EXPECT_EQ(App::Scene(), controller);

    // The reference turns false once its object is destroyed, so the old controller can be checked
    // without touching a dangling pointer.
    engine::Ref<MgrScene> old(controller);
    engine::SceneManager::LoadScene("Test");
    EXPECT_FALSE(old);
    MgrScene* fresh = App::Scene();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject().name(), "MgrScene");
}

// The release line itself must still get out, so the log goes off only after it. A later App::Log
// no longer reaches subscribers.
TEST(App, ReleaseModelSwitchesTheLogOffAfterStartUp) {
    TestWorld world;
    RegisterTestApp({.model = ExportModel::Release});
    LogCounter release("<color=#DC00FFFF>Release Model !</color>");
    ASSERT_TRUE(App::HasInstance());
    EXPECT_EQ(release.count, 1);
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_EQ(App::Language()->type, LanguageSource::System);
    LogCounter later("after start-up");
    App::Log("after start-up");
    EXPECT_EQ(later.count, 0);
}

TEST(App, TestModelShowsTheConsoleOnceAndKeepsItAndTheGestureRecogniserAcrossLoads) {
    TestWorld world;
    engine::Templates::Register("TestConsole", [](engine::Scene& s) -> GameObject& {
        GameObject& g = GameObject::Create("TestConsole", &s);
        g.AddComponent<Marker>();
        return g;
    });
    engine::Templates::Register("TestGesture", [](engine::Scene& s) -> GameObject& {
        GameObject& g = GameObject::Create("TestGesture", &s);
        g.AddComponent<Marker>();
        return g;
    });
    RegisterTestApp({.gesture = "TestGesture", .console = "TestConsole"});
    LogCounter testModel("<color=#DC00FFFF>Test Model !</color>");
    ASSERT_TRUE(App::HasInstance());
    EXPECT_EQ(testModel.count, 1);
    EXPECT_TRUE(engine::Log::Enabled());
    EXPECT_EQ(App::Language()->type, LanguageSource::Player);

    // Both objects have to survive this load, and start-up must not make a second pair; the names
    // end in "(Clone)" because they come from templates.
    engine::SceneManager::LoadScene("Test");
    world.Step();
    EXPECT_EQ(CountNamed("TestConsole(Clone)"), 1);
    EXPECT_EQ(CountNamed("TestGesture(Clone)"), 1);
}

TEST(App, PhonesRunAtSixtyFramesPerSecond) {
    for (auto platform : {engine::RuntimePlatform::Desktop, engine::RuntimePlatform::Android}) {
        TestWorld world;
        RegisterTestApp();
        // The platform has to be set before the first access, because the frame rate is chosen
        // while the root starts. Desktop keeps -1. The platform is put back at the end since it is
        // set through a static call.
        engine::Application::SetPlatform(platform);
        ASSERT_TRUE(App::HasInstance());
        EXPECT_EQ(engine::Time::targetFrameRate(), platform == engine::RuntimePlatform::Android ? 60 : -1);
        engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
    }
}

// An object that outlives the root asks for a manager while it is destroyed. The accessor must
// answer null then, since building a new root would leave objects behind in an engine that is
// going away.
TEST(App, NoSecondRootIsMadeWhileTheEngineShutsDown) {
    LateUser::answers = 0;
    {
        TestWorld world;
        RegisterTestApp();
        ASSERT_TRUE(App::HasInstance());
        GameObject& late = world.Create("late");
        late.AddComponent<LateUser>();
        engine::DontDestroyOnLoad(late);  // goes down after the root
        EXPECT_EQ(CountNamed("App"), 1);
    }
    EXPECT_EQ(LateUser::answers, 0);
    EXPECT_EQ(App::Instance(), nullptr);  // no engine: no root
}
