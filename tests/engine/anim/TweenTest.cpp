/*
 * Runs tweens on GameObjects in a TestWorld and compares the transform or colour with the value
 * expected at that time, then checks the easing functions and AnimationCurve on their own. Tweens
 * come either from MoveX, which adds a new component and sets its fields, or from the Begin
 * functions, which reuse a running tween and start from the current value. Steps last 1/60 s, so
 * checks in mid-flight carry a tolerance, while end values are compared exactly because a tween
 * lands on its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Anim.hpp"
#include "support/TestWorld.hpp"

using namespace engine;

namespace {

// A stand-in for a sprite: something with a colour.
class Tint : public Component, public ColorTarget {
public:
    Color c = Color::White();
    Color color() const override { return c; }
    void SetColor(Color v) override { c = v; }
};

// Adds a new tween on each call, so two calls on one object give two tweens that both write its
// position. It starts playing without further calls.
TweenPosition& MoveX(GameObject& g, float to, float duration) {
    auto& tw = g.AddComponent<TweenPosition>();
    tw.from = {0, 0, 0};
    tw.to = {to, 0, 0};
    tw.duration = duration;
    return tw;
}

float X(GameObject& g) {
    return g.transform().localPosition().x;
}

}  // namespace

TEST(Tween, OnceReachesItsEndFiresOnFinishedOnceAndStops) {
    TestWorld w;
    auto& g = w.Create("mover");
    auto& tw = MoveX(g, 10, 0.5f);
    int finished = 0;
    tw.onFinished.Add([&] { ++finished; });
    w.StepSeconds(0.25f);
    EXPECT_NEAR(X(g), 5.f, 0.2f);
    // Goes well past the end. The last sample must be clamped to 10 exactly, whatever the step
    // overshoots.
    w.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(g), 10.f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tw.enabled());
    w.Step(30);
    EXPECT_EQ(finished, 1);
}

TEST(Tween, PlayForwardWhilePlayingForwardDoesNotRestart) {
    TestWorld w;
    auto& g = w.Create();
    auto& tw = MoveX(g, 10, 1);
    tw.delay = 0.2f;
    w.StepSeconds(0.7f);  // 0.2 s delay, then half way
    float before = X(g);
    ASSERT_NEAR(before, 5.f, 0.2f);
    tw.PlayForward();
    w.Step();
    EXPECT_NEAR(X(g), before + 10.f / 60.f, 1e-3f);  // neither back to 0 nor waiting for the delay again
}

TEST(Tween, PlayReverseGoesBackFromTheCurrentPoint) {
    TestWorld w;
    auto& g = w.Create();
    auto& tw = MoveX(g, 10, 1);
    int finished = 0;
    tw.onFinished.Add([&] { ++finished; });
    w.StepSeconds(0.5f);
    tw.PlayReverse();
    tw.PlayReverse();  // idempotent
    w.StepSeconds(0.25f);
    EXPECT_NEAR(X(g), 2.5f, 0.2f);
    w.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(g), 0.f);
    // Arriving back at the start counts as finishing too, once for the whole trip.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tw.isForward());
}

TEST(Tween, DurationChangedWhilePlayingKeepsTheValue) {
    TestWorld w;
    auto& g = w.Create();
    auto& tw = MoveX(g, 12, 1);
    w.StepSeconds(0.5f);
    float before = X(g);
    // Progress must be kept as a factor, not as elapsed time. At half way x is 6; 0.5 s over a
    // duration of 4 would throw it back to 12 * 0.125 = 1.5.
    tw.duration = 4;
    w.Step();
    EXPECT_NEAR(X(g), before + 12.f / (4 * 60.f), 1e-3f);
    // The rest runs at the new pace: half of the way left takes half of 4 s.
    w.StepSeconds(2.f - 1.f / 60.f);
    EXPECT_FLOAT_EQ(X(g), 12.f);
}

TEST(Tween, PingPongReturnsAndGoesOutAgain) {
    TestWorld w;
    auto& g = w.Create();
    auto& tw = MoveX(g, 1, 0.5f);
    tw.style = UITweener::Style::PingPong;
    int finished = 0;
    tw.onFinished.Add([&] { ++finished; });
    struct Case {
        float at, x;
        bool forward;
    };
    const Case cases[] = {{0.25f, 0.5f, true},
                          {0.75f, 0.5f, false},
                          {1.0f, 0.f, false},
                          {1.25f, 0.5f, true},
                          {1.75f, 0.5f, false}};
    float t = 0;
    for (const Case& c : cases) {
        // The table holds absolute times, so each round steps just the difference from the one
        // before.
        w.StepSeconds(c.at - t);
        t = c.at;
        EXPECT_NEAR(X(g), c.x, 0.04f) << "at " << c.at;
        // At 1.0 s the tween is at its turning point, where the rounding of the steps decides
        // which way it already faces. The direction is checked just away from that end.
        if (std::fabs(c.x) > 0.1f) {
            EXPECT_EQ(tw.isForward(), c.forward) << "at " << c.at;
        }
    }
    EXPECT_TRUE(tw.enabled());
    // Ping-pong has no end, so reaching either side never calls onFinished.
    EXPECT_EQ(finished, 0);
}

TEST(Tween, LoopingRotationWrapsAndFollowsADurationThatGrows) {
    TestWorld w;
    auto& g = w.Create("fan");
    auto& tw = g.AddComponent<TweenRotation>();
    tw.from = 0;
    tw.to = 360;
    tw.duration = 1;
    tw.style = UITweener::Style::Loop;
    w.StepSeconds(1.25f);
    EXPECT_NEAR(g.transform().localRotation(), 90.f, 2.f);
    // Slowing down the way the fan does: the duration climbs every step, the angle never jumps back.
    float last = tw.tweenFactor();
    float travelled = 0;
    for (int i = 0; i < 120; ++i) {
        tw.duration += 1.f / 60.f;
        w.Step();
        float f = tw.tweenFactor();
        // A smaller factor means the loop passed 1: from 0.99 to 0.01 is a move of 0.02. A real
        // jump backwards would come out here as nearly a full turn and break the limit below.
        float d = f >= last ? f - last : f + 1 - last;
        EXPECT_LT(d, 1.f / (60.f * tw.duration) + 1e-4f);
        travelled += d;
        last = f;
    }
    // Guards against a tween that stands still, which would pass the limit on each step. With the
    // duration growing from 1 to 3 s, about 1.1 turns are expected.
    EXPECT_GT(travelled, 0.5f);
}

TEST(Tween, DisabledTweenWaitsAndEnablingContinues) {
    TestWorld w;
    auto& g = w.Create();
    auto& tw = MoveX(g, 10, 1);
    w.StepSeconds(0.3f);
    tw.SetEnabled(false);
    float held = X(g);
    w.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(g), held);
    tw.SetEnabled(true);
    w.Step();
    // One step of travel from the held value: the half second spent disabled is not caught up.
    EXPECT_NEAR(X(g), held + 10.f / 60.f, 1e-3f);
    g.SetActive(false);
    w.StepSeconds(0.2f);
    g.SetActive(true);
    w.Step();
    // Switching the whole object off pauses in the same way, which leaves two live steps since
    // `held`.
    EXPECT_NEAR(X(g), held + 20.f / 60.f, 1e-3f);
}

TEST(Tween, ResetToBeginningSamplesTheStartAndArmsTheDelayAgain) {
    TestWorld w;
    auto& g = w.Create();
    auto& tw = MoveX(g, 10, 1);
    tw.delay = 0.5f;
    w.StepSeconds(1.0f);
    ASSERT_GT(X(g), 4.f);
    tw.ResetToBeginning();
    // Read without a step in between: the reset itself writes the start value.
    EXPECT_FLOAT_EQ(X(g), 0.f);
    EXPECT_FLOAT_EQ(tw.tweenFactor(), 0.f);
    w.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(X(g), 0.f);
    w.StepSeconds(0.6f);  // 0.1 s of delay left, then half a second of travel
    EXPECT_NEAR(X(g), 5.f, 0.2f);
    // After a reverse play the beginning is the `to` end.
    tw.PlayReverse();
    tw.ResetToBeginning();
    EXPECT_FLOAT_EQ(X(g), 10.f);
}

TEST(Tween, IgnoreTimeScaleRunsWhileTheGameIsPaused) {
    TestWorld w;
    auto& a = w.Create("scaled");
    auto& b = w.Create("real");
    MoveX(a, 10, 1);
    MoveX(b, 10, 1).ignoreTimeScale = true;
    // Scaled time now stands still, while StepSeconds goes on advancing real time.
    Time::SetTimeScale(0);
    w.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(a), 0.f);
    EXPECT_NEAR(X(b), 5.f, 0.2f);
}

TEST(Tween, BeginReusesTheRunningTweenAndStartsFromTheCurrentValue) {
    TestWorld w;
    auto& g = w.Create("button");
    auto& first = TweenScale::Begin(g, 0.2f, {2, 2, 2});
    int oldHandler = 0;
    first.onFinished.Add([&] { ++oldHandler; });
    w.StepSeconds(0.1f);
    Vec3 mid = g.transform().localScale();
    // Makes sure the tween is under way, so that the second Begin interrupts it in mid-flight.
    ASSERT_GT(mid.x, 1.2f);
    auto& second = TweenScale::Begin(g, 0.2f, {1, 1, 1});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(g.GetComponents<TweenScale>().size(), 1u);
    // Starting from the value reached, not from the old `from`, is what keeps the scale from
    // jumping.
    EXPECT_EQ(second.from, mid);
    w.StepSeconds(0.3f);
    EXPECT_EQ(g.transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(oldHandler, 0);  // Begin clears the old handlers
}

TEST(Tween, BeginWithZeroDurationSetsTheValueAtOnce) {
    TestWorld w;
    auto& g = w.Create();
    auto& tw = TweenPosition::Begin(g, 0, {3, 4, 0});
    // No step has run, so Begin itself writes the target and leaves the tween disabled.
    EXPECT_EQ(g.transform().localPosition(), Vec3(3, 4, 0));
    EXPECT_FALSE(tw.enabled());
}

TEST(Tween, BeginInWorldSpaceMovesThroughWorldPositions) {
    TestWorld w;
    auto& parent = w.Create("parent");
    parent.transform().SetPosition(Vec3{5, 0, 0});
    auto& g = w.Create("child");
    g.transform().SetParent(&parent.transform(), false);
    // The last argument makes the target a world position. Under a parent at x = 5 it is {0, 10,
    // 0} in local terms; read as local it would leave the child at local x = 5.
    TweenPosition::Begin(g, 0.5f, {5, 10, 0}, true);
    w.StepSeconds(0.6f);
    EXPECT_NEAR(g.transform().position().y, 10.f, 1e-4f);
    EXPECT_NEAR(g.transform().localPosition().x, 0.f, 1e-4f);
}

TEST(Tween, RotationBeginTakesTheShortWayRound) {
    TestWorld w;
    auto& g = w.Create();
    g.transform().SetLocalRotation(350);
    auto& tw = TweenRotation::Begin(g, 1, 10);
    // From 350 to 10 is 20 degrees forward, not 340 back, so one of the two ends lies outside
    // 0..360.
    EXPECT_FLOAT_EQ(tw.to - tw.from, 20.f);
    w.StepSeconds(0.5f);
    // Half way is 360 degrees. The wrap folds values on both sides of a full turn to near 0 before
    // the comparison.
    EXPECT_NEAR(WrapAngle180(g.transform().localRotation()), 0.f, 0.5f);
}

TEST(Tween, SeveralTweensOfOneKindApplyInComponentOrder) {
    TestWorld w;
    auto& g = w.Create();
    auto& a = MoveX(g, 10, 1);
    auto& b = MoveX(g, -10, 1);
    auto list = g.GetComponents<TweenPosition>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &b);
    // Toggling the first one re-tracks it, but it still applies first: the second one wins.
    a.SetEnabled(false);
    w.Step();
    a.SetEnabled(true);
    w.StepSeconds(0.5f);
    // The second tween is near -5 by now and the first near +5, so the sign tells which one wrote
    // last.
    EXPECT_LT(X(g), -4.f);
}

TEST(Tween, AlphaAndColourActOnTheColourTarget) {
    TestWorld w;
    auto& g = w.Create("sprite");
    auto& tint = g.AddComponent<Tint>();
    auto& fade = TweenAlpha::Begin(g, 0.5f, 0);
    EXPECT_FLOAT_EQ(fade.from, 1.f);
    w.StepSeconds(0.25f);
    EXPECT_NEAR(tint.c.a, 0.5f, 0.05f);
    w.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(tint.c.a, 0.f);
    // The fade left alpha at 0, so this tween has to bring back all four channels.
    TweenColor::Begin(g, 0.5f, Color{1, 0, 0, 1});
    w.StepSeconds(0.6f);
    EXPECT_EQ(tint.c, (Color{1, 0, 0, 1}));
}

TEST(Tween, ColourTargetRemovedMidwayEndsQuietly) {
    TestWorld w;
    auto& g = w.Create("sprite");
    auto& tint = g.AddComponent<Tint>();
    auto& fade = TweenAlpha::Begin(g, 0.5f, 0);
    w.StepSeconds(0.1f);
    // The target goes while the fade runs. The tween must notice on a later step, disable itself
    // and log nothing, unlike a tween that had no target from the start.
    DestroyImmediate(tint);
    w.StepSeconds(0.5f);
    EXPECT_FALSE(fade.enabled());
    EXPECT_TRUE(w.warnings().empty());
}

TEST(Tween, AlphaTweenWithoutAnyColourTargetWarnsOnce) {
    TestWorld w;
    auto& g = w.Create("bare");
    TweenAlpha::Begin(g, 0.2f, 0);
    w.StepSeconds(0.5f);
    EXPECT_EQ(w.warnings().size(), 1u);
    EXPECT_TRUE(w.SawWarning("bare"));
}

TEST(Tween, ObjectDestroyedByItsOwnFinishHandlerIsSafe) {
    TestWorld w;
    auto& g = w.Create("popper");
    auto& tw = MoveX(g, 1, 0.1f);
    // Turns false once the object is destroyed, so it can be tested after `g` itself may no longer
    // be used.
    Ref<GameObject> ref(&g);
    tw.onFinished.Add([&g] { DestroyImmediate(g); });
    // The same duration makes both tweens finish in the same step, so the update has to carry on
    // after the first one destroys its own object.
    MoveX(w.Create("other"), 1, 0.1f);
    w.StepSeconds(0.3f);
    EXPECT_FALSE(ref);
}

TEST(Tween, DestroyedObjectLeavesTheModuleQuietly) {
    TestWorld w;
    auto& g = w.Create();
    MoveX(g, 1, 1);
    w.Step();
    Destroy(g);
    w.Step(3);
    // The count is for the whole module, so this world holds no other tween.
    EXPECT_EQ(AnimModule::Instance()->trackedTweens(), 0u);
}

TEST(Tween, CurveShapesTheFactor) {
    TestWorld w;
    auto& g = w.Create();
    auto& tw = MoveX(g, 1, 1);
    // Stops the world from driving the tween; just the direct Sample calls move it.
    tw.SetEnabled(false);
    tw.animationCurve = AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});  // quadratic ease-out
    tw.Sample(0.5f);
    EXPECT_NEAR(X(g), 0.75f, 1e-5f);
    tw.method = UITweener::Method::EaseIn;
    tw.Sample(1.f);
    EXPECT_NEAR(X(g), 1.f, 1e-5f);
}

TEST(Easing, EveryMethodStartsAtZeroAndEndsAtOne) {
    using M = UITweener::Method;
    // Each easing must hit both ends, or tweens would start and stop away from their `from` and
    // `to`.
    for (M m : {M::Linear, M::EaseIn, M::EaseOut, M::EaseInOut, M::BounceIn, M::BounceOut}) {
        EXPECT_NEAR(UITweener::Ease(m, 0), 0.f, 1e-5f) << static_cast<int>(m);
        EXPECT_NEAR(UITweener::Ease(m, 1), 1.f, 1e-5f) << static_cast<int>(m);
    }
    EXPECT_LT(UITweener::Ease(M::EaseIn, 0.5f), 0.5f);
    EXPECT_GT(UITweener::Ease(M::EaseOut, 0.5f), 0.5f);
    EXPECT_NEAR(UITweener::Ease(M::EaseInOut, 0.5f), 0.5f, 1e-5f);
    // A bounce touches the end before its last hop.
    EXPECT_NEAR(UITweener::Ease(M::BounceOut, 1.f / 2.75f), 1.f, 1e-4f);
    EXPECT_LT(UITweener::Ease(M::BounceOut, 0.8f), 1.f);
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsItsEnds) {
    // A key is time, value, incoming slope, outgoing slope. Slopes 2 and 0 give 2t - t*t, which is
    // 0.75 at one half.
    AnimationCurve quadOut({{0, 0, 0, 2}, {1, 1, 0, 0}});
    // Slopes 0 and 3 give t cubed, hence 0.125 at one half.
    AnimationCurve cubicIn({{0, 0, 0, 0}, {1, 1, 3, 0}});
    auto line = AnimationCurve::Linear(1, 10, 3, 20);
    auto poly = AnimationCurve::Polyline({{0, 0}, {1, 2}, {3, 0}});
    // An infinite outgoing slope turns the segment into a step: it holds 1 up to the next key and
    // takes 5 exactly on it.
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
    struct Case {
        const AnimationCurve* c;
        float t, v;
    };
    const Case cases[] = {{&quadOut, 0.5f, 0.75f}, {&cubicIn, 0.5f, 0.125f}, {&line, 2, 15},
                          {&line, 0, 10},          {&line, 9, 20},           {&poly, 0.5f, 1},
                          {&poly, 2, 1},           {&step, 0.99f, 1},        {&step, 1, 5}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.c->Evaluate(c.t), c.v, 1e-4f) << "t=" << c.t;
    // A curve without keys evaluates to 0 at any time.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0.f);
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
}
