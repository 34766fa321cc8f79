/*
 * Checks polled input, recorded input and finger broadcasts. Injected events are queued and become
 * visible to the getters at the next Step, so each test injects, steps, then asks; a press and its
 * release injected together are spread over two frames so that neither is lost. InputReplay turns
 * text into timed events that feed the same state as game time passes. GestureRecognizer passes
 * finger presses and releases on to its listeners, even after a scene load, until it is disabled
 * or destroyed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/TouchFixture.hpp"

namespace engine::test {

TEST(Input, KeyDownHoldAndUpOnSeparateFrames) {
    TestWorld w;
    Input::InjectKey(KeyCode::C, true);
    Input::InjectKey(KeyCode::C, false);  // same frame: the release waits for the next one
    w.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
    // The release is already queued, yet the key counts as held for this whole frame, so code that
    // polls once per frame still sees the press.
    EXPECT_TRUE(Input::GetKey(KeyCode::C));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::C));
    w.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::C));
    EXPECT_FALSE(Input::GetKey(KeyCode::C));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::C));
    w.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::C));
}

TEST(Input, BackKeyIsEscapeOrThePhoneBackKey) {
    for (KeyCode k : {KeyCode::Escape, KeyCode::Back}) {
        TestWorld w;
        Input::InjectKey(k, true);
        w.Step();
        EXPECT_TRUE(Input::backKeyDown());
        w.Step();
        EXPECT_FALSE(Input::backKeyDown());  // held, not pressed again
    }
}

TEST(Input, HorizontalAxisIsSmoothedAndSnapsOnReversal) {
    TestWorld w;
    Input::InjectKey(KeyCode::RightArrow, true);
    w.Step(10);  // 1/6 s at 3 per second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // 30 frames at 3 per second would come to 1.5; the axis stops at exactly 1.
    w.Step(20);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    Input::InjectKey(KeyCode::RightArrow, false);
    Input::InjectKey(KeyCode::A, true);
    w.Step();
    // One frame moves the axis by 3 / 60 = 0.05. Without the snap to 0 on reversal it would read
    // 0.95 here.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-3);  // from 0, not from 1
    Input::InjectKey(KeyCode::A, false);
    // One second is more than enough to fall back, and the test asks for exactly 0: the return
    // must not overshoot or leave a remainder.
    w.Step(60);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::W, true);
    w.Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_GT(Input::GetAxis("Vertical"), 0);
    // An unknown axis name reads as 0 instead of failing.
    EXPECT_EQ(Input::GetAxis("Nope"), 0);
}

TEST(Input, FingerZeroIsTheMouse) {
    TestWorld w;
    Input::InjectTouch(0, {100, 50}, TouchPhase::Began);
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 50}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::InjectTouch(0, {110, 40}, TouchPhase::Moved);
    Input::InjectTouch(0, {120, 30}, TouchPhase::Moved);
    Input::InjectTouch(2, {500, 500}, TouchPhase::Began);
    w.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, (Vec2{20, -20}));  // two moves in one frame add up
    EXPECT_TRUE(Input::GetMouseButton(0));
    // GetTouch takes an index into the current touches, not a finger id: finger 2 is the second
    // touch, so it sits at index 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    w.Step();
    // A finger that stays down without a new event is still listed, as Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(0, {120, 30}, TouchPhase::Ended);
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    w.Step();
    // The ended touch is gone one frame after its release; the one left is finger 2, which was not
    // lifted.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputReplay, ParsesTextAndJsonLines) {
    // Text lines hold a time, an event, then x and y with an optional finger, or a key name.
    // Comments and blank lines yield nothing, so these 8 lines give 6 events, and both notations
    // may be mixed in one recording.
    auto r = InputReplay::Parse(
        "# a recording\n"
        "1.50 down 640 360\n"
        "1.6 move 650 360 2\n"
        "\n"
        "2.00 up 640 360\n"
        "3.0 key Escape\n"
        R"({"t": 3.5, "type": "down", "x": 10, "y": 20, "finger": 1})"
        "\n"
        R"({"t": 4, "type": "keydown", "key": "Space"})"
        "\n");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->events().size(), 6u);
    auto& e = r->events();
    EXPECT_EQ(e[0].kind, InputReplay::Event::Down);
    EXPECT_EQ(e[0].pos, (Vec2{640, 360}));
    EXPECT_EQ(e[1].finger, 2);
    EXPECT_EQ(e[3].key, KeyCode::Escape);
    EXPECT_EQ(e[4].pos, (Vec2{10, 20}));
    EXPECT_EQ(e[4].finger, 1);
    EXPECT_EQ(e[5].kind, InputReplay::Event::KeyDown);
    EXPECT_DOUBLE_EQ(e[5].t, 4);
}

TEST(InputReplay, BadLinesAreReportedWithTheirNumber) {
    // The error is a fragment to look for, not the whole message. The limits follow from the
    // target types: 1e10 and -3e9 do not fit a 32-bit int, 1.5 is no whole finger, and 1e39 is
    // above the largest float, about 3.4e38. Times may not decrease from one line to the next.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1.0 down 1 2\nwat\n", "line 2"},
        {"1.0 jump 1 2\n", "unknown event"},
        {"1.0 key Bogus\n", "unknown key"},
        {"2.0 down 1 2\n1.0 up 1 2\n", "backwards"},
        {"1.0 down 1\n", "x and y"},
        {"{\"t\": 1}\n", "bad JSON"},
        // Fields of the wrong type are bad lines too, never an exception out of Parse.
        {"{\"t\": 1, \"type\": \"down\", \"x\": \"left\", \"y\": 2}\n", "line 1: bad JSON"},
        {"{\"t\": 1, \"type\": \"key\", \"key\": 27}\n", "line 1: bad JSON"},
        {"{\"t\": 1, \"type\": \"move\", \"x\": 1, \"y\": 2, \"finger\": [1]}\n", "line 1: bad JSON"},
        // Numbers that do not fit what they set are bad lines, not a wrapped or undefined value.
        {"{\"t\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2, \"finger\": 1e10}\n", "\"finger\" out of range"},
        {"{\"t\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2, \"finger\": -3e9}\n", "\"finger\" out of range"},
        {"{\"t\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2, \"finger\": 1.5}\n", "\"finger\" out of range"},
        {"{\"t\": 1, \"type\": \"down\", \"x\": 1e39, \"y\": 2}\n", "\"x\" out of range"},
        {"{\"t\": 1, \"type\": \"up\", \"x\": 1, \"y\": -1e300}\n", "\"y\" out of range"},
        {"[1, 2]\n", "expected a time and an event"},
        {"1.0 down 1 2 99999999999\n", "bad finger"},
        {"1.0 down 1 2 two\n", "bad finger"},
        {"1.0 down 1e39 2\n", "x and y"},
    };
    for (auto& c : cases) {
        std::string err;
        // One bad line rejects the whole recording: the result is null and err says why, even when
        // earlier lines were good.
        EXPECT_FALSE(InputReplay::Parse(c.text, &err)) << c.text;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.text << " -> " << err;
    }
}

TEST(InputReplay, ReplayClicksAndTapsAgainstGameTime) {
    TouchWorld w;
    w.Box("box", {2, 1, 0});
    auto r = InputReplay::Parse("0.5 down 784 432\n0.6 up 784 432\n1.0 key Escape\n");
    ASSERT_TRUE(r);
    UIModule::Get()->Play(*r);
    // Stops short of the press at 0.5 s. The next 0.2 s reach 0.65 s and take in both press and
    // release, which still arrive as a full click.
    w.StepSeconds(0.45f);
    EXPECT_TRUE(w.log.empty());
    w.StepSeconds(0.2f);
    EXPECT_EQ(w.log, (Log{"box down", "box up", "box click"}));
    int backs = 0;
    // These 60 frames run from 0.65 s to 1.65 s, past the key at 1.0 s. Each frame is polled
    // because the press shows for a single one.
    for (int i = 0; i < 60; ++i) {
        w.Step();
        backs += Input::backKeyDown();
    }
    EXPECT_EQ(backs, 1);
    // A "key" event lets go of the key by itself, unlike "keydown", which leaves it held.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST(InputReplay, CommandLineFileIsReplayed) {
    TempDir dir;
    {
        // The inner block closes the stream, so the line is on disk before the world looks for the
        // file.
        std::ofstream f(dir.path() / "touches.txt");
        f << "0.1 keydown R\n";
    }
    CommandLine cl;
    cl.input = dir.path() / "touches.txt";
    // Must be set before the world is built, which picks the recording up from it. It is cleared
    // right after, so that later tests do not replay the file.
    Application::SetCommandLine(cl);
    TestWorld w;
    Application::SetCommandLine({});
    w.StepSeconds(0.2f);
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
}

TEST(GestureRecognizer, BroadcastsFingersUntilSwitchedOffAndOutlivesScenes) {
    TestWorld w;
    GameObject& g = w.Create("Gestures");
    auto& rec = g.AddComponent<GestureRecognizer>();
    std::vector<std::string> log;
    // The press logs x and the release logs y, so the two entries check both coordinates: 30 from
    // (30, 40) and 45 from (35, 45).
    rec.onFingerDown.Add(
        [&](int f, Vec2 p) { log.push_back("down " + std::to_string(f) + " " + std::to_string(int(p.x))); });
    rec.onFingerUp.Add(
        [&](int f, Vec2 p) { log.push_back("up " + std::to_string(f) + " " + std::to_string(int(p.y))); });
    SceneManager::LoadScene("Test");
    w.Step();
    // Same component after the scene load, so the reference and the listeners added before it
    // still hold.
    ASSERT_EQ(GestureRecognizer::instance(), &rec);
    Input::InjectTouch(1, {30, 40}, TouchPhase::Began);
    w.Step();
    Input::InjectTouch(1, {35, 45}, TouchPhase::Ended);
    w.Step();
    rec.SetEnabled(false);
    Input::InjectTouch(0, {1, 1}, TouchPhase::Began);
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 30", "up 1 45"}));
}

TEST(GestureRecognizer, AListenerDestroyingItAtOnceEndsTheBroadcast) {
    TestWorld w;
    GameObject& g = w.Create("Gestures");
    auto& rec = g.AddComponent<GestureRecognizer>();
    const Ref<GameObject> ref(g);
    int downs = 0;
    rec.onFingerDown.Add([&](int, Vec2) {
        ++downs;
        // Destroys the object whose event is being raised. The handler touches nothing of it
        // afterwards; ref and downs are locals of the test.
        if (ref) DestroyImmediate(*ref);
    });
    Input::InjectTouch(0, {10, 10}, TouchPhase::Began);
    Input::InjectTouch(1, {20, 20}, TouchPhase::Began);
    w.Step();
    EXPECT_FALSE(ref);
    // Both fingers went down in the same frame, but the second must not be announced once the
    // recognizer is gone.
    EXPECT_EQ(downs, 1);
}

}  // namespace engine::test
