/*
 * Checks the number gate, which asks for a sum and runs its passed action only when the right
 * answer is pressed and released. Open shows a gate through App::Prefab and steps one frame so
 * that its question is drawn; the tests then inject touches and compare the real times recorded in
 * Calls. A right release starts a fixed sequence: the answer flies to the question in 0.3 s, the
 * passed action runs at 0.5 s and the gate is gone at 0.6 s. The tests hold this sequence against
 * other presses, a stopped time scale and the back key, which must close the gate without running
 * either action.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/MgrLanguage.hpp"
#include "app/MgrPrefab.hpp"
#include "content/screens/CornerButtons.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "engine/Anim.hpp"
#include "screens/NumLockView.hpp"
#include "screens/ScreenProbes.hpp"

using namespace screens_test;

namespace {

// Unlike the worlds that test wide screens, this one sets no resolution, since nothing here
// depends on the aspect.
struct GateWorld : engine::TestWorld {
    GateWorld() : engine::TestWorld(GameContent()) {
        UseTestModel();
        screens_layout::MainCamera(scene(), engine::Color::White());
    }
};

// What the gate's two actions did, with the real time of each call.
struct Calls {
    // One entry per call, so the sizes count the calls and the values tell when they came.
    // Unscaled time is used because the gate also has to work at time scale 0, where scaled time
    // stands still.
    std::vector<double> passed, closed;
    // The returned action keeps a pointer to this object. Calls must therefore stay where it is,
    // and alive, for as long as the gate can still run the action.
    NumLockView::Action Passed() {
        return [this] { passed.push_back(engine::Time::unscaledTime()); };
    }
    NumLockView::Action Closed() {
        return [this] { closed.push_back(engine::Time::unscaledTime()); };
    }
};

// The frame stepped here is needed before a caller reads RightIndex or the number texts, because
// the gate draws its question when it starts.
NumLockView& Open(GateWorld& w, Calls& calls) {
    engine::GameObject* gate = App::Prefab()->ShowNumberLock(calls.Passed(), calls.Closed());
    EXPECT_NE(gate, nullptr);
    w.Step();
    return *gate->GetComponent<NumLockView>();
}

int Number(const NumLockView& view, int i) {
    return std::stoi(view._AnsNums[i]->text);
}
// Picks the answer after the right one and wraps around: 0 gives 1, 1 gives 2 and 2 gives 0. It is
// never the right index.
int WrongIndex(const NumLockView& view) {
    return (view.RightIndex + 1) % 3;
}

// Presses where the object is at this moment. Take the point for Up before calling this, since the
// press can set the button moving.
void Down(GateWorld& w, engine::GameObject& obj) {
    engine::Input::InjectTouch(0, ScreenPointOf(obj), engine::TouchPhase::Began);
    w.Step();
}
// The finger comes up where it went down (the button itself may have flown meanwhile).
void Up(GateWorld& w, engine::Vec2 at) {
    engine::Input::InjectTouch(0, at, engine::TouchPhase::Ended);
    w.Step();
}

// An object that is marked for destruction but still exists counts as gone, so the tests need not
// depend on the frame in which it is finally removed.
bool Alive(const engine::Ref<engine::GameObject>& obj) {
    return obj && !obj->destroyPending();
}

}  // namespace

// One gate draws 4000 questions. The addends run from 1 to 5 and from 1 to 4, so the sums go from
// 2 to 9, while wrong answers may be any other number from 1 to 9.
TEST(NumLockView, QuestionAlwaysHoldsTheSumOnceAmongThreeDistinctNumbers) {
    GateWorld w;
    Calls calls;
    NumLockView& view = Open(w, calls);
    std::set<int> rightIndexes, sums;
    for (int seed = 1; seed <= 4000; ++seed) {
        // A fixed seed per round makes every question repeatable, and the seed is printed on
        // failure. The ASSERT checks stop at the first bad seed instead of reporting thousands.
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        view.MakeQuestion();
        const int a = std::stoi(view._AddNum1->text), b = std::stoi(view._AddNum2->text);
        ASSERT_TRUE(a >= 1 && a <= 5 && b >= 1 && b <= 4) << seed;
        const int n0 = Number(view, 0), n1 = Number(view, 1), n2 = Number(view, 2);
        ASSERT_TRUE(n0 != n1 && n1 != n2 && n0 != n2) << seed;
        for (int n : {n0, n1, n2})
            ASSERT_TRUE(n >= 1 && n <= 9) << seed;
        ASSERT_EQ(Number(view, view.RightIndex), a + b) << seed;
        rightIndexes.insert(view.RightIndex);
        sums.insert(a + b);
    }
    // These two checks look at the spread and not at single questions: each of the three places
    // must hold the right answer at some time, and all eight sums must appear. A generator stuck
    // on one place would pass the loop above.
    EXPECT_EQ(rightIndexes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(sums.size(), 8u) << "every sum from 2 to 9 comes up";
}

// Only LanguageType::Chinese shows the Chinese greeting. Traditional Chinese gets the English one,
// like English itself.
TEST(NumLockView, ShowNumberLockPlacesRegistersAndLabelsTheGate) {
    struct Case {
        LanguageType language;
        bool chinese;
    };
    for (const Case& c : {Case{LanguageType::Chinese, true}, Case{LanguageType::English, false},
                          Case{LanguageType::ChineseTraditional, false}}) {
        GateWorld w;
        App::Language()->SetLanguage(c.language);
        // The back key is built before the gate is shown, so that the gate finds a view list to be
        // registered in.
        QuitApp& quit = screens_layout::BackKey(w.scene(), BackType::Title, "title");
        int passed = 0;
        engine::GameObject* gate = App::Prefab()->ShowNumberLock([&] { ++passed; });
        ASSERT_NE(gate, nullptr);
        w.Step();
        NumLockView& view = *gate->GetComponent<NumLockView>();
        EXPECT_EQ(gate->transform().parent(), &engine::UIRoot::Get().transform());
        ASSERT_EQ(quit._ViewLists.size(), 1u);
        EXPECT_EQ(quit._ViewLists[0].get(), gate);
        EXPECT_EQ(view._HiCn->activeSelf(), c.chinese);
        EXPECT_EQ(view._HiEn->activeSelf(), !c.chinese);
        EXPECT_TRUE(view.OnPassed);
        EXPECT_FALSE(view.OnClosed) << "the one-action form leaves OnClosed empty";
        EXPECT_EQ(view.GateAnimator.get(), gate->GetComponent<engine::Animator>());
        for (auto& comp : gate->components())
            EXPECT_FALSE(comp->HasHook("Close")) << "the back key must not find a close hook";
    }
}

// Each press at time scale 1 and 0: the gate's pops, shake, flight and waits all use real time.
TEST(NumLockView, PressTableAtBothTimeScales) {
    // The presses to compare. For the two hold cases the state is checked while the finger is
    // still down.
    enum class Press { WrongHold, RightHold, RightRelease, Close };
    struct Case {
        Press press;
        bool shakes, passes, closes;
    };
    const Case cases[] = {{Press::WrongHold, true, false, false},
                          {Press::RightHold, false, false, false},
                          {Press::RightRelease, false, true, false},
                          {Press::Close, false, false, true}};
    for (float scale : {1.f, 0.f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " case " << static_cast<int>(c.press));
            GateWorld w;
            Calls calls;
            NumLockView& view = Open(w, calls);
            engine::Ref<engine::GameObject> gate(&view.gameObject());
            engine::Time::SetTimeScale(scale);
            // The right answer is the default here. In the Close case the button is not pressed
            // and serves only to fill the variable.
            engine::GameObject& button =
                *view._Anses[c.press == Press::WrongHold ? WrongIndex(view) : view.RightIndex];
            // The pop is measured against the button's own resting scale, so the layout may use a
            // scale other than 1.
            const engine::Vec3 rest = button.transform().localScale();
            const engine::Vec2 at = ScreenPointOf(c.press == Press::Close ? *view._Close : button);
            engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
            w.Step();
            if (c.press == Press::Close) {
                EXPECT_EQ(calls.closed.size(), 1u) << "the close acts on the finger going down";
                EXPECT_FALSE(Alive(gate));
                // The finger still comes up after the gate has closed. This release, and the
                // second that follows, must not run the close action again.
                Up(w, at);
                w.StepSeconds(1);
                EXPECT_EQ(calls.closed.size(), 1u);
                EXPECT_TRUE(calls.passed.empty());
                // The continue skips the reset at the end of the loop, so the time scale is put
                // back here too.
                engine::Time::SetTimeScale(1);
                continue;
            }
            EXPECT_EQ(view.GateAnimator->GetCurrentAnimatorStateInfo().IsName("Shake"), c.shakes);
            w.StepSeconds(0.1f);
            EXPECT_GT(button.transform().localScale().x, rest.x * 1.05f) << "the press pops the button";
            if (c.shakes) {
                EXPECT_NE(view.transform().localPosition().x, 0.f) << "the gate shakes in real time";
            }
            w.StepSeconds(0.5f);
            EXPECT_NEAR(button.transform().localScale().x, rest.x, 1e-4f) << "and it settles back";
            EXPECT_EQ(view.transform().localPosition().x, 0.f);

            // The 0.5 s are counted from the release and not from the press, which happened more
            // than 0.6 s earlier.
            const double released = engine::Time::unscaledTime();
            // Only RightHold keeps the finger down. The wrong answer is released as well, and that
            // release must not pass the gate either.
            if (c.press != Press::RightHold) {
                Up(w, at);
            }
            w.StepSeconds(0.45f);
            EXPECT_TRUE(calls.passed.empty()) << "nothing before 0.5 s";
            if (c.passes) {
                EXPECT_EQ(button.transform().localPosition(), view._QuePos->transform().localPosition())
                    << "the right answer flew to the question in 0.3 s";
            }
            w.StepSeconds(0.1f);
            ASSERT_EQ(calls.passed.size(), c.passes ? 1u : 0u);
            if (c.passes) {
                // Accepts a call between 0.5 s and 0.5 s plus two frames after the release, since
                // the action can run only on a frame.
                EXPECT_NEAR(calls.passed[0] - released, 0.5 + w.frame(), w.frame() + 1e-6);
                EXPECT_TRUE(Alive(gate)) << "the gate is still there between 0.5 and 0.6 s";
            }
            w.StepSeconds(0.1f);
            EXPECT_EQ(Alive(gate), !c.passes) << "a passed gate is gone at 0.6 s; others stay open";
            EXPECT_TRUE(calls.closed.empty());
            // A further second shows that the action is not run twice and that an answer still
            // held down never passes by itself.
            w.StepSeconds(1);
            EXPECT_EQ(calls.passed.size(), c.passes ? 1u : 0u);
            engine::Time::SetTimeScale(1);
        }
    }
}

// Once passing() is true, the gate must ignore further touches: no second pass, no shake and no
// close.
TEST(NumLockView, ASecondRightReleaseWithinTheFlightDoesNotPassAgain) {
    GateWorld w;
    Calls calls;
    NumLockView& view = Open(w, calls);
    engine::GameObject& right = *view._Anses[view.RightIndex];
    const engine::Vec2 at = ScreenPointOf(right);
    Down(w, right);
    Up(w, at);
    EXPECT_TRUE(view.passing());
    w.StepSeconds(0.1f);
    // The finger comes again on the flying button, and on a wrong one and the close button.
    for (engine::GameObject* target : {&right, view._Anses[WrongIndex(view)].get(), view._Close.get()}) {
        // The point is taken before the press because the right button is in flight and would be
        // elsewhere at the release.
        const engine::Vec2 p = ScreenPointOf(*target);
        Down(w, *target);
        Up(w, p);
    }
    EXPECT_NE(view.GateAnimator->GetCurrentAnimatorStateInfo().name, "Shake");
    w.StepSeconds(1);
    EXPECT_EQ(calls.passed.size(), 1u) << "the guarded page opens once";
    EXPECT_TRUE(calls.closed.empty());
}

TEST(NumLockView, BackKeyAfterARightReleaseClosesTheGateAndNothingRuns) {
    GateWorld w;
    screens_layout::BackKey(w.scene(), BackType::Title, "title");
    Player play(w);
    play.For(0.1f);
    Calls calls;
    NumLockView& view = Open(w, calls);
    engine::Ref<engine::GameObject> gate(&view.gameObject());
    engine::GameObject& right = *view._Anses[view.RightIndex];
    const engine::Vec2 at = ScreenPointOf(right);
    Down(w, right);
    Up(w, at);
    // 0.2 s lies inside the 0.5 s wait, so the passed action is still pending when the back key
    // arrives. Closing the gate has to cancel it.
    w.StepSeconds(0.2f);
    BackKey(w);
    EXPECT_FALSE(Alive(gate));
    w.StepSeconds(1);
    EXPECT_TRUE(calls.passed.empty()) << "a closed gate never passes";
    EXPECT_TRUE(calls.closed.empty()) << "the back key runs neither action";
    EXPECT_TRUE(play.loads.entries.empty()) << "the key closed the gate and did nothing else";
}

TEST(NumLockView, AGateOverAPageClosesFirst) {
    GateWorld w;
    QuitApp& quit = screens_layout::BackKey(w.scene(), BackType::Title, "title");
    engine::GameObject& page = screens_layout::Node(screens_layout::Ui(w.scene()), "privacy_english(Clone)");
    // The page is registered first and the gate after it, so the gate is the newest view and the
    // first press takes it. The page needs a press of its own.
    quit.RegisterView(page);
    Calls calls;
    NumLockView& view = Open(w, calls);
    engine::Ref<engine::GameObject> gate(&view.gameObject());
    BackKey(w);
    EXPECT_FALSE(Alive(gate));
    EXPECT_TRUE(engine::GameObject::Find("privacy_english(Clone)"));
    BackKey(w);
    EXPECT_FALSE(engine::GameObject::Find("privacy_english(Clone)"));
    EXPECT_TRUE(calls.passed.empty() && calls.closed.empty());
}
