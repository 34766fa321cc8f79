/*
 * Builds small animator graphs in code or from JSON, runs them in a TestWorld and checks the
 * current state, the hooks fired, the sprites shown and the warnings logged. A typical test fills
 * a controller with parameters, states and transitions, hands it to an Animator with
 * SetController, then alternates parameter writes with steps of 1/60 s. FakeSprite and HookCounter
 * sit on the same GameObject as the Animator and record what it sends out. SetController and Play
 * pose the object at once, so sprite targets and listeners are added before the controller is set,
 * and several checks run before the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/Anim.hpp"
#include "engine/io/Resources.hpp"
#include "engine/platform/Application.hpp"
#include "support/TestWorld.hpp"

using namespace engine;

namespace {

// A stand-in for a sprite renderer: remembers what it was told to show.
class FakeSprite : public Component, public SpriteTarget, public ColorTarget {
public:
    // One entry per accepted call, in order. Comparing the whole list therefore also shows that a
    // frame was not set again on every step.
    std::vector<std::string> shown;
    std::shared_ptr<Sprite> last;
    Color c = Color::White();
    bool SetSpriteByName(std::string_view name) override {
        // The one name this target refuses. It is not recorded, and the false result is what makes
        // the animator log its "no sprite" warning.
        if (name == "missing") return false;
        shown.emplace_back(name);
        return true;
    }
    void SetSprite(std::shared_ptr<Sprite> s) override {
        last = std::move(s);
        shown.emplace_back("<ptr>");
    }
    Color color() const override { return c; }
    void SetColor(Color v) override { c = v; }
};

// Counts calls of named hooks.
class HookCounter : public Component {
public:
    std::map<std::string, int> calls;
    std::vector<HookArg> args;
    void Listen(const std::string& name) {
        // `name` is captured by copy because the parameter is a reference that may be gone when
        // the hook fires. The hook hangs on this same component, so `this` is the object it counts
        // for.
        AddHook(name, [this, name](const HookArg& a) {
            ++calls[name];
            args.push_back(a);
        });
    }
};

// A looping clip that shows each frame for frameTime seconds, so its length is the frame count
// times frameTime: three frames of 0.1 s make a 0.3 s pass.
std::shared_ptr<AnimationClip> FrameClip(std::string name, std::vector<std::string> frames, float frameTime) {
    return AnimationClip::FromFrames(std::move(name), frames, frameTime, true);
}

// A clip with a length and a loop flag but no sprites or curves, for tests that care just about
// state changes and event times.
std::shared_ptr<AnimationClip> Timed(std::string name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>(std::move(name));
    c->length = length;
    c->loop = loop;
    return c;
}

std::string StateOf(const Animator& a) {
    return a.GetCurrentAnimatorStateInfo().name;
}

}  // namespace

TEST(Animator, BoolConditionsMoveBetweenStates) {
    TestWorld w;
    auto ctrl = std::make_shared<AnimatorController>("Cow");
    ctrl->AddParameter("Walk", AnimatorParameterType::Bool);
    ctrl->AddState("Idle", Timed("Idle", 1, true));
    ctrl->AddState("Walk", Timed("Walk", 1, true));
    ctrl->AddTransition("Idle", "Walk").When("Walk");
    ctrl->AddTransition("Walk", "Idle").When("Walk", AnimatorConditionMode::IfNot);
    auto& a = w.Create("cow").AddComponent<Animator>();
    a.SetController(ctrl);
    EXPECT_EQ(StateOf(a), "Idle");
    w.Step(3);
    EXPECT_EQ(StateOf(a), "Idle");
    a.SetBool("Walk", true);
    w.Step();
    EXPECT_EQ(StateOf(a), "Walk");
    // A Bool is not used up by its transition. It stays true over these steps, and the way back to
    // Idle needs it false, so the state holds.
    w.Step(5);
    EXPECT_EQ(StateOf(a), "Walk");
    EXPECT_TRUE(a.GetBool("Walk"));
    a.SetBool("Walk", false);
    w.Step();
    EXPECT_EQ(StateOf(a), "Idle");
}

TEST(Animator, ATriggerIsSpentByTheTransitionThatUsesIt) {
    TestWorld w;
    auto ctrl = std::make_shared<AnimatorController>("Ping");
    ctrl->AddParameter("Go", AnimatorParameterType::Trigger);
    ctrl->AddParameter("Other", AnimatorParameterType::Trigger);
    ctrl->AddState("A", Timed("A", 1, true));
    ctrl->AddState("B", Timed("B", 1, true));
    ctrl->AddState("C", Timed("C", 1, true));
    ctrl->AddTransition("A", "B").When("Go");
    ctrl->AddTransition("B", "A").When("Go");  // the same trigger must not bounce straight back
    // Two edges read "Other": this one into C from any state, and C's own exit to A. A trigger
    // that outlived the first move could fire the second as well.
    ctrl->AddAnyStateTransition("C").When("Other");
    ctrl->AddTransition("C", "A").When("Other");
    auto& a = w.Create().AddComponent<Animator>();
    a.SetController(ctrl);
    a.SetTrigger("Go");
    w.Step(4);  // an even count: a trigger left set would have bounced back to A
    EXPECT_EQ(StateOf(a), "B");
    EXPECT_FALSE(a.GetBool("Go"));
    a.SetTrigger("Go");
    w.Step(5);
    EXPECT_EQ(StateOf(a), "A");
    a.SetTrigger("Other");
    w.Step(5);
    EXPECT_EQ(StateOf(a), "C");
    // A trigger no transition wants stays set until one does; ResetTrigger clears it.
    a.SetTrigger("Go");
    // In C no edge reads "Go": the exit of C and the any-state edge both want "Other". The trigger
    // therefore has nothing to spend it.
    w.Step(3);
    EXPECT_TRUE(a.GetBool("Go"));
    a.ResetTrigger("Go");
    EXPECT_FALSE(a.GetBool("Go"));
    // Bools and triggers share one namespace: SetBool writes the trigger.
    a.SetBool("Other", true);
    // C is current, so both "Other" edges match in this step. The exit to A is the one taken, not
    // the any-state edge back into C.
    w.Step();
    EXPECT_EQ(StateOf(a), "A");
}

TEST(Animator, ExitTimeWaitsForTheClipToPlay) {
    TestWorld w;
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Sleepy", AnimatorParameterType::Bool);
    ctrl->AddState("Down", Timed("Down", 1, false));
    ctrl->AddState("Sleep", Timed("Sleep", 2, true));
    ctrl->AddState("Up", Timed("Up", 1, false));
    ctrl->AddTransition("Down", "Sleep").ExitAt(1);
    // Both parts must hold: the 2 s clip has to cross half of a pass, which is 1 s into the state,
    // and Sleepy has to be false at that moment.
    ctrl->AddTransition("Sleep", "Up").ExitAt(0.5f).When("Sleepy", AnimatorConditionMode::IfNot);
    auto& a = w.Create().AddComponent<Animator>();
    a.SetController(ctrl);
    // Set before the first step so that the first crossing in Sleep finds its condition unmet.
    a.SetBool("Sleepy", true);
    w.StepSeconds(0.9f);
    EXPECT_EQ(StateOf(a), "Down");
    w.StepSeconds(0.2f);
    EXPECT_EQ(StateOf(a), "Sleep");
    // Below 1 on a looping state the exit comes round once per pass: clearing the flag after the
    // first crossing waits for the next one (at 0.5 + 1 passes = 3 s into the state).
    w.StepSeconds(1.5f);
    // Sleep began about 1 s into the run, so the state is now about 1.6 s old and its first
    // crossing at 1 s has gone by. After 1.2 s more it is at 2.8 s, still short of the next
    // crossing at 3 s; the last 0.4 s takes it to 3.2 s and over.
    a.SetBool("Sleepy", false);
    w.StepSeconds(1.2f);
    EXPECT_EQ(StateOf(a), "Sleep");
    w.StepSeconds(0.4f);
    EXPECT_EQ(StateOf(a), "Up");
}

TEST(Animator, NumberConditions) {
    struct Case {
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold, value;
        bool moves;
    };
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    // Greater and Less are strict: a value equal to the threshold, 0.5 against 0.5 or 2 against 2,
    // must not move the state.
    const Case cases[] = {{T::Float, M::Greater, 0.5f, 0.6f, true}, {T::Float, M::Greater, 0.5f, 0.5f, false},
                          {T::Float, M::Less, 0.5f, 0.4f, true},    {T::Float, M::Less, 0.5f, 0.5f, false},
                          {T::Int, M::Equals, 3, 3, true},          {T::Int, M::Equals, 3, 2, false},
                          {T::Int, M::NotEqual, 3, 2, true},        {T::Int, M::Greater, 2, 2, false}};
    for (const Case& c : cases) {
        TestWorld w;
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddParameter("p", c.type);
        ctrl->AddState("A");
        ctrl->AddState("B");
        ctrl->AddTransition("A", "B").When("p", c.mode, c.threshold);
        auto& a = w.Create().AddComponent<Animator>();
        a.SetController(ctrl);
        // The setter has to match the declared parameter type. The table keeps both numbers as
        // floats, so the whole values of the Int rows are cast back.
        if (c.type == T::Float)
            a.SetFloat("p", c.value);
        else
            a.SetInteger("p", static_cast<int>(c.value));
        // One step is enough, as the transition has no exit time and depends on the condition
        // alone.
        w.Step();
        EXPECT_EQ(StateOf(a) == "B", c.moves)
            << static_cast<int>(c.mode) << " " << c.threshold << " " << c.value;
    }
}

TEST(Animator, ClipEventsFireOncePerPassWhateverTheFrameStep) {
    // speed scales the clip time each frame covers: from 1/60 s up to 2.5 s (several passes a frame).
    struct Case {
        float speed;
        int frames;
    };
    // The rows cover 3.33, 3, 3.5, 7.5 and 1.67 passes. The second and third end exactly on a key,
    // at time 0 and at 0.5, where an event could easily be lost or fired twice.
    const Case cases[] = {{1, 200}, {18, 10}, {42, 5}, {150, 3}, {0.5f, 200}};
    for (const Case& c : cases) {
        TestWorld w;
        auto clip = Timed("Walk", 1, true);
        clip->AddEvent(0.5f, "Step");
        // Added after the later key, so the events reach the clip out of time order.
        clip->AddEvent(0, "Start");
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddState("Walk", clip);
        auto& g = w.Create("walker");
        auto& hooks = g.AddComponent<HookCounter>();
        // Both listeners are in place before the controller enters the state, so the event at time
        // 0 cannot come before its hook.
        hooks.Listen("Step");
        hooks.Listen("Start");
        auto& a = g.AddComponent<Animator>();
        a.SetController(ctrl);
        a.speed = c.speed;
        w.Step(c.frames);
        // Clip time covered, which for a 1 s clip is also the number of passes: 150 / 60 * 3 =
        // 7.5.
        double t = c.frames * (c.speed / 60.0);
        // Keys lie at 0.5, 1.5, 2.5 and so on, with both ends counted. For t = 3.5 this gives
        // floor(3.0) + 1 = 4 steps.
        int steps = t < 0.5 ? 0 : static_cast<int>(std::floor(t - 0.5)) + 1;
        // The extra one is the event fired on entering the state, before any pass is complete. For
        // t = 3 the starts are at 0, 1, 2 and 3, which makes 4.
        int starts = static_cast<int>(std::floor(t)) + 1;
        EXPECT_EQ(hooks.calls["Step"], steps) << "speed " << c.speed;
        EXPECT_EQ(hooks.calls["Start"], starts) << "speed " << c.speed;
        // normalizedTime keeps counting across passes instead of wrapping to 0..1, so the 7.5 pass
        // row reads 7.5. The tolerance allows for float steps adding up.
        EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, t, 1e-3);
    }
}

TEST(Animator, EventsOfAOnceClipFireOnceAndCarryTheirArgument) {
    TestWorld w;
    auto clip = Timed("Call", 1, false);
    // The braces fill the argument in the order s, f, i, which are read back one by one below.
    clip->AddEvent(0.25f, "Moo", HookArg{"cow_moo_2", 0.5f, 7});
    clip->AddEvent(0.75f, "Nobody");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Call", clip);
    auto& g = w.Create("cow");
    auto& hooks = g.AddComponent<HookCounter>();
    hooks.Listen("Moo");
    g.AddComponent<Animator>().SetController(ctrl);
    // Three times the clip length. A clip that does not loop must not fire its keys again while
    // the state stays on after the end.
    w.StepSeconds(3);
    EXPECT_EQ(hooks.calls["Moo"], 1);
    ASSERT_EQ(hooks.args.size(), 1u);
    EXPECT_EQ(hooks.args[0].s, "cow_moo_2");
    EXPECT_FLOAT_EQ(hooks.args[0].f, 0.5f);
    EXPECT_EQ(hooks.args[0].i, 7);
    // No hook listens to "Nobody", so its event ends in a warning that names it and leaves the
    // recorded arguments alone.
    EXPECT_TRUE(w.SawWarning("Nobody"));
}

TEST(Animator, AHookThatSwitchesStateStopsTheOldClipsEvents) {
    TestWorld w;
    auto clip = Timed("A", 1, false);
    clip->AddEvent(0.2f, "Leave");
    clip->AddEvent(0.3f, "Late");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("A", clip);
    ctrl->AddState("B", Timed("B", 1, true));
    auto& g = w.Create();
    auto& hooks = g.AddComponent<HookCounter>();
    hooks.Listen("Late");
    auto& a = g.AddComponent<Animator>();
    // The hook calls back into the animator while it is still handing out the events of the same
    // frame. The switch to B has to stop the rest of A's events.
    hooks.AddHook("Leave", [&a] { a.Play("B"); });
    a.SetController(ctrl);
    a.speed = 30;  // one frame covers both keys
    // At speed 30 one step covers 30 / 60 = 0.5 s of clip, past the keys at 0.2 and 0.3. "Late" is
    // due in this frame and is dropped just because "Leave" changed the state.
    w.Step();
    EXPECT_EQ(StateOf(a), "B");
    EXPECT_EQ(hooks.calls["Late"], 0);
}

TEST(Animator, SpriteFramesAndPropertyTracksPoseTheObject) {
    TestWorld w;
    auto clip = FrameClip("Fly", {"fly_0", "fly_1", "fly_2"}, 0.1f);
    // Both curves span the 0.3 s pass. At 0.15 s they are half way: y is 1.5 and alpha is 1 - 0.6
    // / 2 = 0.7, with the tolerances below covering the step size.
    clip->SetCurve(AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 0.3f, 3));
    clip->SetCurve(AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.3f, 0.4f));
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Fly", clip);
    auto& g = w.Create("bird");
    g.transform().SetLocalPosition({5, 0, 1});
    auto& sprite = g.AddComponent<FakeSprite>();
    auto& a = g.AddComponent<Animator>();
    a.SetController(ctrl);
    ASSERT_EQ(sprite.shown, std::vector<std::string>{"fly_0"});  // entering the state shows its pose
    w.StepSeconds(0.15f);
    EXPECT_EQ(sprite.shown.back(), "fly_1");
    Vec3 p = g.transform().localPosition();
    EXPECT_NEAR(p.y, 1.5f, 0.1f);
    EXPECT_FLOAT_EQ(p.x, 5.f);  // untracked axes keep their values
    EXPECT_FLOAT_EQ(p.z, 1.f);
    EXPECT_NEAR(sprite.c.a, 0.7f, 0.05f);
    w.StepSeconds(0.2f);  // 0.35 s: wrapped into the second pass
    // Around twenty steps leave just four entries: the target is told when the frame changes, not
    // on every step. The last fly_0 comes from the wrap at 0.3 s.
    EXPECT_EQ(sprite.shown, (std::vector<std::string>{"fly_0", "fly_1", "fly_2", "fly_0"}));
    // A sprite given by pointer and a name the target does not know.
    // Sprite is opaque here: any distinct pointer serves as a token, kept alive by `owner`.
    auto owner = std::make_shared<int>(0);
    // This shared_ptr constructor shares ownership with `owner` but holds another address. The
    // memory is really an int, so the token may be compared and passed on but must never be
    // dereferenced.
    std::shared_ptr<Sprite> token(owner, reinterpret_cast<Sprite*>(owner.get()));
    auto other = Timed("Other", 0.2f, false);
    other->AddSpriteFrame(0, token);
    other->AddSpriteFrame(0.1f, "missing");
    // The state joins a controller the animator is already running, and Play finds it without a
    // new SetController.
    ctrl->AddState("Other", other);
    a.Play("Other");
    EXPECT_EQ(sprite.shown.back(), "<ptr>");
    EXPECT_EQ(sprite.last, token);
    // Runs past the key at 0.1 s, where FakeSprite refuses the name.
    w.StepSeconds(0.3f);
    EXPECT_TRUE(w.SawWarning("no sprite \"missing\""));
}

TEST(Animator, OverrideControllerReplacesAClipByName) {
    TestWorld w;
    auto white = FrameClip("SheepEatAnimation", {"white_eat_0", "white_eat_1"}, 0.5f);
    auto gray = FrameClip("GraySheepEat", {"gray_eat_0", "gray_eat_1"}, 0.5f);
    auto ctrl = std::make_shared<AnimatorController>("Sheep");
    ctrl->AddParameter("Eat", AnimatorParameterType::Bool);
    ctrl->AddState("Walk", FrameClip("SheepWalk", {"walk_0"}, 0.5f));
    ctrl->AddState("Eat", white);
    ctrl->AddTransition("Walk", "Eat").When("Eat");

    auto& g = w.Create("graysheep");
    auto& sprite = g.AddComponent<FakeSprite>();
    auto& a = g.AddComponent<Animator>();
    a.SetController(ctrl);
    a.SetBool("Eat", true);
    w.Step();
    ASSERT_EQ(StateOf(a), "Eat");
    EXPECT_EQ(sprite.shown.back(), "white_eat_0");
    // Moves the state off time 0, so that a restart at the swap would show up in the comparison
    // with `before`. It stays below 0.5 s, so the first frame is still the right one.
    w.StepSeconds(0.2f);

    auto ov = std::make_shared<AnimatorOverrideController>(a.runtimeAnimatorController());
    // The key is the name of the clip to replace, not the name of the state, which is "Eat".
    ov->Set("SheepEatAnimation", gray);
    float before = a.GetCurrentAnimatorStateInfo().normalizedTime;
    a.SetController(ov);
    // Same graph: the state, its time and the parameters carry over; the new clip shows at once.
    EXPECT_EQ(StateOf(a), "Eat");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, before);
    EXPECT_TRUE(a.GetBool("Eat"));
    EXPECT_EQ(sprite.shown.back(), "gray_eat_0");
    // About 0.2 s plus 0.5 s is past the frame change at 0.5 s. Had the time started again at the
    // swap, the count would sit right at the edge of the second frame.
    w.StepSeconds(0.5f);
    EXPECT_EQ(sprite.shown.back(), "gray_eat_1");
    // The plain controller still plays its own clip for other animators.
    EXPECT_EQ(ctrl->ClipFor(ctrl->states()[1]), white);
    // Index 1 is "Eat", the second state added. The override answers with its own clip while
    // `ctrl` above still returns the white one, so the replacement lives in the override and not
    // in the graph.
    EXPECT_EQ(ov->ClipFor(ov->graph()->states()[1]), gray);
    // "Walk" has no entry in the override, so its own clip comes through.
    EXPECT_EQ(ov->ClipFor(ov->graph()->states()[0])->name, "SheepWalk");
}

TEST(Animator, AnOverrideRetargetedToAnotherGraphIsFollowedAtOnce) {
    TestWorld w;
    auto first = std::make_shared<AnimatorController>("Sheep");
    first->AddState("Walk", FrameClip("SheepWalk", {"walk_0"}, 0.5f));
    auto second = std::make_shared<AnimatorController>("Dog");
    second->AddParameter("Bark", AnimatorParameterType::Bool);
    second->AddState("Sit", FrameClip("DogSit", {"sit_0"}, 0.5f));
    second->AddState("Run", FrameClip("DogRun", {"run_0"}, 0.5f));

    auto& g = w.Create("pet");
    auto& sprite = g.AddComponent<FakeSprite>();
    auto& a = g.AddComponent<Animator>();
    auto ov = std::make_shared<AnimatorOverrideController>(first);
    a.SetController(ov);
    w.Step();
    ASSERT_EQ(StateOf(a), "Walk");

    // The first graph goes away with its last owner; the animator must not read it again.
    ov->SetBaseController(second);
    first.reset();
    // No step lies between the retarget and these calls. HasState, Play and SetBool must each see
    // the second graph by themselves, without waiting for an update.
    EXPECT_TRUE(a.HasState("Run"));
    a.Play("Run");
    a.SetBool("Bark", true);
    EXPECT_EQ(StateOf(a), "Run");
    EXPECT_TRUE(a.GetBool("Bark"));
    EXPECT_EQ(sprite.shown.back(), "run_0");
    // The step must not treat the new graph as a fresh start: Run, picked by Play, has to survive
    // it.
    w.Step();
    EXPECT_EQ(StateOf(a), "Run");
}

TEST(Animator, PlayJumpsToAStateAtANormalizedTime) {
    TestWorld w;
    auto clip = Timed("Spin", 2, true);
    // Event times are in seconds, while Play takes a fraction of the clip. On this 2 s clip 0.5
    // here is a quarter of the way.
    clip->AddEvent(0.5f, "Early");
    clip->AddEvent(1.5f, "Late");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Idle");
    ctrl->AddState("Spin", clip);
    auto& g = w.Create("top");
    auto& hooks = g.AddComponent<HookCounter>();
    hooks.Listen("Early");
    hooks.Listen("Late");
    auto& a = g.AddComponent<Animator>();
    a.SetController(ctrl);
    // Starts at 0.5 * 2 s = 1 s. The key at 0.5 s was jumped over and must stay silent; the 0.6 s
    // that follow reach 1.6 s and cross the one at 1.5 s.
    a.Play("Spin", 0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("Spin"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().length, 2.f);
    w.StepSeconds(0.6f);
    EXPECT_EQ(hooks.calls["Early"], 0);
    EXPECT_EQ(hooks.calls["Late"], 1);
    // An unknown state logs a warning and leaves the current one playing.
    a.Play("Nowhere");
    EXPECT_TRUE(w.SawWarning("no state \"Nowhere\""));
    EXPECT_EQ(StateOf(a), "Spin");
}

TEST(Animator, UpdateModeSpeedAndEnabled) {
    TestWorld w;
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Run", Timed("Run", 10, true));
    // The four animators share one controller, yet each keeps its own state time, speed and update
    // mode.
    auto make = [&](const char* name) -> Animator& {
        auto& a = w.Create(name).AddComponent<Animator>();
        a.SetController(ctrl);
        return a;
    };
    auto& scaled = make("scaled");
    auto& real = make("real");
    real.updateMode = AnimatorUpdateMode::UnscaledTime;
    auto& fast = make("fast");
    fast.speed = 2;
    auto& off = make("off");
    off.SetEnabled(false);
    Time::SetTimeScale(0.5f);
    // StepSeconds counts real seconds. At scale 0.5 the plain animator gains 0.5 s, the unscaled
    // one 1 s, and the one at speed 2 gains 0.5 * 2 = 1 s.
    w.StepSeconds(1);
    // The clip is 10 s long, so normalizedTime * 10 is the time in seconds.
    auto secs = [](Animator& a) { return a.GetCurrentAnimatorStateInfo().normalizedTime * 10; };
    EXPECT_NEAR(secs(scaled), 0.5f, 0.02f);
    EXPECT_NEAR(secs(real), 1.f, 0.02f);
    EXPECT_NEAR(secs(fast), 1.f, 0.02f);
    EXPECT_FLOAT_EQ(secs(off), 0.f);
    off.SetEnabled(true);
    w.StepSeconds(1);
    // Just the second spent enabled counts, again at half scale. The time missed while disabled is
    // not made up.
    EXPECT_NEAR(secs(off), 0.5f, 0.02f);
}

TEST(Animator, UnknownParametersWarnOnceAndChangeNothing) {
    TestWorld w;
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Speed", AnimatorParameterType::Float);
    ctrl->AddState("A");
    auto& a = w.Create("frog").AddComponent<Animator>();
    a.SetController(ctrl);
    for (int i = 0; i < 5; ++i)
        a.SetBool("Scar", true);
    a.SetBool("Speed", true);  // wrong type
    EXPECT_FALSE(a.GetBool("Scar"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.f);
    int scar = 0;
    for (auto& msg : w.warnings())
        scar += msg.find("\"Scar\"") != std::string::npos;
    // Five writes and one read of the unknown name together give a single message.
    EXPECT_EQ(scar, 1);
    EXPECT_TRUE(w.SawWarning("\"Speed\" is of another type"));
}

namespace {
// Creates the missing folders first, since ofstream does not. The temporary stream closes at the
// end of its statement, so the text is on disk before a test loads it.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}
}  // namespace

TEST(AnimatorJson, ControllersClipsAndOverridesLoadFromAnimations) {
    TestWorld w;
    TempDir dir;
    // The sprite change and the event share the key at 0.5 s, and scale.y grows from 1 to 2 over
    // the pass, so one stop at 0.75 s can check all three.
    WriteFile(dir.path() / "Animations/CowEat.json", R"({
        "type": "clip", "name": "CowEat", "length": 1, "loop": true,
        "sprites": [{"time": 0, "sprite": "eat_0"}, {"time": 0.5, "sprite": "eat_1"}],
        "curves": [{"property": "scale.y", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]}],
        "events": [{"time": 0.5, "function": "GlassBeHalf", "string": "half"}]})");
    // The short form of a clip: no "type", and frames with a frame time in place of timed sprites.
    // Its length comes out as 2 * 0.5 = 1 s.
    WriteFile(dir.path() / "Animations/GrayCowEat.json", R"({
        "name": "GrayCowEat", "loop": true, "frames": ["gray_0", "gray_1"], "frameTime": 0.5})");
    // The default state is given by name and is not the first in the list. Clips appear in three
    // ways: by path, written in place, and left out.
    WriteFile(dir.path() / "Animations/Cow.json", R"({
        "type": "controller", "name": "Cow", "defaultState": "Walk",
        "parameters": [{"name": "Eat", "type": "bool"}, {"name": "Down", "type": "trigger"},
                       {"name": "Level", "type": "int", "default": 2}],
        "states": [{"name": "Eat", "clip": "Animations/CowEat"},
                   {"name": "Walk", "clip": {"length": 1, "loop": true}, "speed": 2},
                   {"name": "Down"}],
        "transitions": [
            {"from": "Walk", "to": "Eat", "conditions": [{"parameter": "Eat", "mode": "if"}]},
            {"from": "Any", "to": "Down", "conditions": [{"parameter": "Down", "mode": "if"}]},
            {"from": "Down", "to": "Walk", "hasExitTime": true, "exitTime": 1}]})");
    WriteFile(dir.path() / "Animations/GrayCow.json", R"({
        "type": "override", "controller": "Animations/Cow", "clips": {"CowEat": "Animations/GrayCowEat"}})");
    WriteFile(dir.path() / "Animations/Broken.json", "{ not json");
    ASSERT_TRUE(Resources::Mount(dir.path()));

    auto ctrl = Resources::Load<AnimatorController>("Animations/Cow");
    ASSERT_TRUE(ctrl);
    // Asking for the base type gives the same object, not a second copy.
    EXPECT_EQ(ctrl, Resources::Load<RuntimeAnimatorController>("Animations/Cow"));
    ASSERT_EQ(ctrl->states().size(), 3u);
    // defaultState() is an index into states(), cast because the vector wants an unsigned one.
    EXPECT_EQ(ctrl->states()[static_cast<std::size_t>(ctrl->defaultState())].name, "Walk");
    EXPECT_FLOAT_EQ(ctrl->states()[1].speed, 2.f);

    auto& g = w.Create("cow");
    auto& sprite = g.AddComponent<FakeSprite>();
    auto& hooks = g.AddComponent<HookCounter>();
    hooks.Listen("GlassBeHalf");
    auto& a = g.AddComponent<Animator>();
    a.SetController(ctrl);
    EXPECT_EQ(a.GetInteger("Level"), 2);
    a.SetBool("Eat", true);
    w.StepSeconds(0.75f);
    EXPECT_EQ(StateOf(a), "Eat");
    EXPECT_EQ(sprite.shown.back(), "eat_1");
    EXPECT_EQ(hooks.calls["GlassBeHalf"], 1);
    EXPECT_EQ(hooks.args.at(0).s, "half");
    EXPECT_GT(g.transform().localScale().y, 1.5f);
    // Cleared before the trigger goes in. Once Down ends in Walk, a flag still set would move the
    // state straight on to Eat.
    a.SetBool("Eat", false);
    a.SetTrigger("Down");
    w.StepSeconds(0.5f);
    EXPECT_EQ(StateOf(a), "Down");
    w.StepSeconds(0.6f);  // an empty state counts one second per pass
    EXPECT_EQ(StateOf(a), "Walk");

    auto ov = Resources::Load<AnimatorOverrideController>("Animations/GrayCow");
    ASSERT_TRUE(ov);
    // The override's path leads to the very controller loaded above, so both run on one graph.
    EXPECT_EQ(ov->graph(), ctrl.get());
    a.SetController(ov);
    a.Play("Eat");
    EXPECT_EQ(sprite.shown.back(), "gray_0");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().length, 1.f);
    w.StepSeconds(0.6f);
    EXPECT_EQ(sprite.shown.back(), "gray_1");

    EXPECT_FALSE(Resources::Load<AnimationClip>("Animations/Cow"));  // a controller is not a clip
    // Announced before the load that logs the error, so the world already expects it when it
    // arrives.
    w.ExpectError("Broken.json");
    EXPECT_FALSE(Resources::Load<AnimatorController>("Animations/Broken"));
    EXPECT_TRUE(w.SawError("Broken.json"));
}
