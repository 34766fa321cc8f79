/*
 * Pins down when component callbacks, destruction and scene loads take effect relative to a frame.
 * Tracer components write tagged callback names into one shared list, reached through g_trace
 * while a TraceScope is alive, and the tests compare positions and counts in it. Where survival is
 * the question, tests hold Ref handles, which read empty once their target is gone. The scene
 * tests register a builder under a name, load it directly, from inside a frame or asynchronously,
 * and check what exists before and after the steps.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

using namespace engine;

namespace {

// Records which callbacks fired, in order, across components.
std::vector<std::string>* g_trace = nullptr;
// Without a live TraceScope this does nothing, so a Tracer can also be used in tests that keep no
// trace.
void Note(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

class Tracer : public Component {
public:
    // An object in a running world gets Awake and OnEnable inside AddComponent, before a test can
    // set the tag, so those entries are recorded under "?".
    std::string tag = "?";
    Ref<Tracer> peer;  // set by the builder before Awake
    bool peerAwakeAtStart = false;
    bool awake = false;
    void Awake() override {
        awake = true;
        Note(tag + ".Awake");
    }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override {
        // Captures the peer's state at the moment of Start, since a look after the frame could not
        // tell which came first. An empty peer reads as false.
        peerAwakeAtStart = peer && peer->awake;
        Note(tag + ".Start");
    }
    void FixedUpdate() override { Note(tag + ".FixedUpdate"); }
    void Update() override { Note(tag + ".Update"); }
    void LateUpdate() override { Note(tag + ".LateUpdate"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

// Declare it after the TestWorld: it is then destroyed first, and callbacks fired while the world
// is torn down find g_trace null instead of a dead list.
struct TraceScope {
    std::vector<std::string> trace;
    TraceScope() { g_trace = &trace; }
    ~TraceScope() { g_trace = nullptr; }
    int Count(const std::string& s) const {
        return static_cast<int>(std::count(trace.begin(), trace.end(), s));
    }
    // Gives the first match only. An absent name yields -1, which compares lower than every real
    // position.
    int IndexOf(const std::string& s) const {
        auto it = std::find(trace.begin(), trace.end(), s);
        return it == trace.end() ? -1 : static_cast<int>(it - trace.begin());
    }
};

}  // namespace

TEST(Lifecycle, EveryCreationStepOfALoadedSceneRunsBeforeAnyStart) {
    TestWorld w;
    TraceScope t;
    SceneManager::RegisterScene("TwoTracers", [](Scene& s) {
        auto& a = GameObject::Create("A", &s).AddComponent<Tracer>();
        a.tag = "A";
        auto& b = GameObject::Create("B", &s).AddComponent<Tracer>();
        b.tag = "B";
        // Both components must exist before they can be linked, which works because creation steps
        // wait until the whole builder has returned.
        a.peer = &b;  // the builder sets fields before creation steps run
        b.peer = &a;
    });
    SceneManager::LoadScene("TwoTracers");
    // Creation steps ran when the scene finished building, in creation order.
    ASSERT_GE(t.IndexOf("B.Awake"), 0);
    EXPECT_LT(t.IndexOf("A.Awake"), t.IndexOf("B.Awake"));
    // Loading alone starts nothing; Start waits for the first frame.
    EXPECT_EQ(t.IndexOf("A.Start"), -1);
    w.Step(2);  // a frame of 1/60 s is shorter than one physics step
    EXPECT_LT(t.IndexOf("B.Awake"), t.IndexOf("A.Start"));
    auto* a = GameObject::Find("A")->GetComponent<Tracer>();
    // A was created first, yet it already sees B awake in its own Start.
    EXPECT_TRUE(a->peerAwakeAtStart);
    // Start comes before the first step and the first frame.
    EXPECT_LT(t.IndexOf("A.Start"), t.IndexOf("A.FixedUpdate"));
    EXPECT_LT(t.IndexOf("A.Start"), t.IndexOf("A.Update"));
    EXPECT_EQ(t.Count("A.Start"), 1);
}

TEST(Lifecycle, AddComponentAtRunTimeRunsAwakeInsideTheCall) {
    TestWorld w;
    auto& tr = w.Create("X").AddComponent<Tracer>();
    EXPECT_TRUE(tr.awake);
}

TEST(Lifecycle, InactiveObjectWaitsForItsCreationStepUntilActivated) {
    TestWorld w;
    TraceScope t;
    auto& g = w.Create("X");
    g.SetActive(false);
    auto& tr = g.AddComponent<Tracer>();
    tr.tag = "X";
    w.Step();
    EXPECT_FALSE(tr.awake);
    g.SetActive(true);
    // Awake runs inside SetActive, without waiting for a frame; Start still waits for the step
    // below.
    EXPECT_TRUE(tr.awake);
    w.Step();
    EXPECT_EQ(t.Count("X.Start"), 1);
}

TEST(Lifecycle, FrameOrderIsStepThenUpdateThenLate) {
    TestWorld::Options o;
    // The frame is long enough to hold a physics step, so a single Step shows all four callbacks.
    o.frame = 0.02f;
    TestWorld w(o);
    TraceScope t;
    w.Create("X").AddComponent<Tracer>().tag = "X";
    w.Step();
    std::vector<std::string> expected = {"X.Start", "X.FixedUpdate", "X.Update", "X.LateUpdate"};
    // Only the last four entries count; those before them were recorded while the component was
    // being added.
    std::vector<std::string> got(t.trace.end() - 4, t.trace.end());
    EXPECT_EQ(got, expected);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndIdempotent) {
    TestWorld w;
    TraceScope t;
    auto& g = w.Create("X");
    auto& tr = g.AddComponent<Tracer>();
    tr.tag = "X";
    Ref<GameObject> ref(g);
    Destroy(g);
    // The repeated request must not lead to a second round of OnDisable and OnDestroy.
    Destroy(g);
    EXPECT_TRUE(ref);  // still there until the frame ends
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.Count("X.OnDestroy"), 1);
    EXPECT_EQ(t.Count("X.OnDisable"), 1);
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    TestWorld w;
    auto& g = w.Create("X");
    Ref<GameObject> ref(g);
    // The delay runs over several frames: 0.4 s falls short of 0.5 s, and 0.6 s in total is past
    // it.
    Destroy(g, 0.5f);
    w.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    w.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAParentDestroysItsChildrenAndRefsReadEmpty) {
    TestWorld w;
    auto& p = w.Create("P");
    auto& c = w.Create("C");
    c.transform().SetParent(&p.transform());
    auto& comp = c.AddComponent<Tracer>();
    Ref<GameObject> child(c);
    Ref<Tracer> compRef(comp);
    // No step follows, so the child, its component and the lookup by name must all be gone when
    // the call returns.
    DestroyImmediate(p);
    EXPECT_FALSE(child);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.get(), nullptr);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST(Lifecycle, DeactivatingCallsOnDisableAndSkipsUpdates) {
    TestWorld w;
    TraceScope t;
    auto& g = w.Create("X");
    g.AddComponent<Tracer>().tag = "X";
    w.Step();
    g.SetActive(false);
    // Counted after the deactivation, so the three frames that follow must add nothing.
    int updates = t.Count("X.Update");
    w.Step(3);
    EXPECT_EQ(t.Count("X.Update"), updates);
    EXPECT_EQ(t.Count("X.OnDisable"), 1);
    g.SetActive(true);
    EXPECT_EQ(t.Count("X.OnEnable"), 1);  // the first one ran before the tag was set
}

TEST(Lifecycle, SceneLoadDestroysOldObjectsButKeepsPersistentOnes) {
    TestWorld w;
    auto& keep = w.Create("Keep");
    DontDestroyOnLoad(keep);
    auto& drop = w.Create("Drop");
    Ref<GameObject> keepRef(keep), dropRef(drop);
    int loads = 0;
    SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneKind) {
        ++loads;
        EXPECT_EQ(s.name(), "Other");
    });
    SceneManager::RegisterScene("Other", [](Scene& s) { GameObject::Create("New", &s); });
    // Called between frames, the load is complete on return: objects, callback and active name are
    // checked without a step.
    SceneManager::LoadScene("Other");
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(loads, 1);
    EXPECT_NE(GameObject::Find("New"), nullptr);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Other");
}

TEST(Lifecycle, LoadInsideAFrameHappensAtItsEnd) {
    TestWorld w;
    SceneManager::RegisterScene("Next", [](Scene&) {});
    struct Loader : Component {
        void Update() override {
            // The same call made during a frame is put off to its end, so the Loader is not
            // destroyed while its own Update is running.
            SceneManager::LoadScene("Next");
            sceneDuringUpdate = SceneManager::activeSceneName();
        }
        std::string sceneDuringUpdate;
    };
    Ref<Loader> l(w.Create("L").AddComponent<Loader>());
    w.Step();
    EXPECT_EQ(SceneManager::activeSceneName(), "Next");
    EXPECT_FALSE(l);  // went with the old scene
}

TEST(SceneLoad, HeldAsyncLoadNeverActivatesEarly) {
    TestWorld w;
    SceneManager::RegisterScene("Held", [](Scene& s) { GameObject::Create("HeldMarker", &s); });
    auto op = SceneManager::LoadSceneAsync("Held");
    ASSERT_TRUE(op);
    // Cleared before the first step, since a load that is not held may finish within a few frames.
    op->allowSceneActivation = false;
    for (int i = 0; i < 30; ++i) {
        w.Step();
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(GameObject::Find("HeldMarker"), nullptr);
    }
    // A held load reports itself nearly complete, though isDone stays false until activation is
    // allowed.
    EXPECT_GE(op->progress(), 0.85f);
    op->allowSceneActivation = true;
    // The waiting is over by now, so a single frame is enough to activate the scene.
    w.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("HeldMarker"), nullptr);
}

TEST(SceneLoad, AsyncLoadTakesAtLeastOneFrameAndReportsDone) {
    TestWorld w;
    SceneManager::RegisterScene("Soon", [](Scene&) {});
    auto op = SceneManager::LoadSceneAsync("Soon");
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "Test");
    // The limit of five frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 5 && !op->isDone(); ++i)
        w.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "Soon");
}

TEST(SceneLoad, UnknownSceneIsAnErrorNotACrash) {
    TestWorld w;
    w.ExpectError("No scene named");
    EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
    // The two forms report failure differently: the direct load returns false, the asynchronous
    // one a null operation, so callers must test it before use.
    EXPECT_EQ(SceneManager::LoadSceneAsync("nowhere"), nullptr);
}
