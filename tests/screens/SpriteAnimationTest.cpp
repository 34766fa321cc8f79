/*
 * Drives the frame animation of a UI sprite in a small test world and reads back which sprite name
 * is on show. AnimWorld builds the atlas, the sprite and the animation; a test sets the
 * animation's fields, takes one step to start it, and then checks the name or measures how long it
 * stays. All waiting goes through Step, so the times are those of the engine's own clock.
 */
#include <gtest/gtest.h>

#include "engine/Render.hpp"
#include "engine/UI.hpp"
#include "screens/SpriteAnimation.hpp"
#include "support/TestWorld.hpp"

namespace {

// An animated sprite widget over an atlas of the given frame names; the animation starts with the
// first frame step, so settings are made before it.
struct AnimWorld : engine::TestWorld {
    engine::UISprite* sprite = nullptr;
    SpriteAnimation* anim = nullptr;

    explicit AnimWorld(const std::vector<std::string>& names) {
        auto atlas = std::make_shared<engine::SpriteAtlas>();
        auto tex = std::make_shared<engine::Texture>(4, 4);
        // The sprites share one small texture and differ only in name, which is what the tests
        // compare.
        for (const std::string& n : names)
            atlas->Add(engine::Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, n));
        engine::GameObject& obj = Create("Animated");
        sprite = &obj.AddComponent<engine::UISprite>();
        sprite->atlas = atlas;
        // No atlas here has a sprite of this name, so finding it later proves that the animation
        // never wrote to the sprite.
        sprite->spriteName = "editor";
        anim = &obj.AddComponent<SpriteAnimation>();
    }
    // The frame shown after each of `frames` steps.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Step();
            out.push_back(sprite->spriteName);
        }
        return out;
    }
    // Steps until the shown frame changes; the seconds that took.
    float SecondsUntilChange(float limit = 10) {
        // The change is seen by comparing names. If none comes, the loop ends at the limit and
        // returns about 10 seconds, so the caller's check fails instead of the test hanging.
        const std::string was = sprite->spriteName;
        const double start = engine::Time::time();
        while (sprite->spriteName == was && engine::Time::time() - start < limit)
            Step();
        return static_cast<float>(engine::Time::time() - start);
    }
};

}  // namespace

TEST(SpriteAnimation, FramesPlayInPlainNameOrder) {
    // The names are given out of order. Compared as text, star10 comes before star2 because '1'
    // sorts before '2', and "other" is left out by the prefix.
    AnimWorld w({"star2", "star10", "star1", "other"});
    w.anim->m_Prefix = "star";
    w.anim->m_DefaultDelta = 0.05f;
    w.anim->m_Loop = false;
    w.Step();
    EXPECT_EQ(w.anim->m_FrameNames, (std::vector<std::string>{"star1", "star10", "star2"}));
    EXPECT_EQ(w.sprite->spriteName, "star1");
    w.SecondsUntilChange();
    EXPECT_EQ(w.sprite->spriteName, "star10");
    w.SecondsUntilChange();
    EXPECT_EQ(w.sprite->spriteName, "star2");
}

TEST(SpriteAnimation, EachFrameLastsItsOwnTime) {
    AnimWorld w({"a", "b", "c"});
    w.anim->m_FixedDeltas = {0.1f, 0.5f, 0.3f};
    w.Step();
    // A frame changes in the first step after its time is exceeded.
    EXPECT_NEAR(w.SecondsUntilChange(), 0.1f, 1.5f / 60);
    // The tolerance is one and a half steps, 0.025 s: up to one step because a change waits for
    // the next step, the rest for rounding.
    EXPECT_NEAR(w.SecondsUntilChange(), 0.5f, 1.5f / 60);
    EXPECT_NEAR(w.SecondsUntilChange(), 0.3f, 1.5f / 60);
    EXPECT_EQ(w.sprite->spriteName, "a") << "a loop resumes at the start frame";
}

TEST(SpriteAnimation, ListsTooShortToAnimateNeverAdvance) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::string prefix;
        std::vector<float> deltas;
    };
    // The first case leaves a single frame after the prefix is applied; the second has three
    // frames but only one time. Neither advances, yet both still count as playing.
    const Case cases[] = {
        {"prefix matching one sprite", {"run1", "walk1", "walk2"}, "run", {}},
        {"one per-frame time", {"a", "b", "c"}, "", {0.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimWorld w(c.names);
        w.anim->m_Prefix = c.prefix;
        w.anim->m_FixedDeltas = c.deltas;
        w.Step();
        const std::string first = w.sprite->spriteName;
        // 120 steps are about two seconds, forty times the 0.05 s of the second case.
        for (const std::string& shown : w.Shown(120))
            EXPECT_EQ(shown, first);
        EXPECT_TRUE(w.anim->IsPlaying());
    }
}

TEST(SpriteAnimation, BackwardPlayStartsAtTheEndAndResumesWhereItStands) {
    AnimWorld w({"f1", "f2", "f3", "f4"});
    w.anim->m_AutoPlay = false;
    w.anim->m_DefaultDelta = 0.1f;
    w.Step();
    w.anim->Play(false);
    EXPECT_EQ(w.sprite->spriteName, "f4");
    w.SecondsUntilChange();
    EXPECT_EQ(w.sprite->spriteName, "f3");
    w.anim->Pause();
    // Half a second, five times a frame's 0.1 s, so a pause that did not hold would show.
    w.Step(30);
    EXPECT_EQ(w.sprite->spriteName, "f3");
    w.anim->Play(false);
    // The index counts from the front even when playing backward: f3 is 2.
    EXPECT_EQ(w.anim->m_FrameIndex, 2);
    EXPECT_EQ(w.sprite->spriteName, "f3");
    w.anim->ShowFrame(0);
    w.anim->Play(false);
    EXPECT_EQ(w.sprite->spriteName, "f4") << "from frame 0 a backward play starts over at the end";
}

TEST(SpriteAnimation, EndingModesStopAndNeverLoop) {
    struct Case {
        LastFrameMode mode;
        const char* shownAfter;
        float alphaAfter;
    };
    // Empty keeps the last name and hides it through alpha 0; FirstFrame goes back to f1 and stays
    // visible.
    const Case cases[] = {{LastFrameMode::Empty, "f3", 0.f}, {LastFrameMode::FirstFrame, "f1", 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AnimWorld w({"f1", "f2", "f3"});
        w.anim->m_LastFrameType = c.mode;
        w.anim->m_Loop = true;  // overruled by both modes
        w.anim->m_DefaultDelta = 0.05f;
        // Three frames of 0.05 s are over after 0.15 s, so one second reaches the end with time to
        // spare.
        w.StepSeconds(1);
        EXPECT_FALSE(w.anim->IsPlaying());
        EXPECT_FALSE(w.anim->m_Loop);
        EXPECT_EQ(w.sprite->spriteName, c.shownAfter);
        EXPECT_EQ(w.sprite->alpha(), c.alphaAfter);
        // A second wait shows that the end state lasts and no new round begins.
        w.StepSeconds(1);
        EXPECT_EQ(w.sprite->spriteName, c.shownAfter);
        EXPECT_EQ(w.sprite->alpha(), c.alphaAfter);
    }
}

TEST(SpriteAnimation, DelayedStartStaysHiddenAndLengthensTheFirstFrame) {
    AnimWorld w({"f1", "f2", "f3"});
    w.anim->m_Delay = 2;
    w.anim->m_StartHide = true;
    w.anim->m_DefaultDelta = 0.25f;
    w.Step();
    EXPECT_TRUE(w.anim->IsHidden());
    w.StepSeconds(1.95f);
    EXPECT_TRUE(w.anim->IsHidden());
    EXPECT_EQ(w.sprite->spriteName, "f1");
    w.StepSeconds(0.1f);
    EXPECT_FALSE(w.anim->IsHidden());
    EXPECT_EQ(w.sprite->alpha(), 1.f);
    // Counted from the first step this is 2.2 s, still short of 2 + 0.25; the next 0.05 s reaches
    // 2.25 and brings f2.
    w.StepSeconds(0.15f);
    EXPECT_EQ(w.sprite->spriteName, "f1");
    w.StepSeconds(0.05f);
    EXPECT_EQ(w.sprite->spriteName, "f2") << "the first frame lasts the delay plus its own time";
}

TEST(SpriteAnimation, FramesWithoutATimeOfTheirOwnUseTheDefault) {
    AnimWorld w({"f1", "f2", "f3", "f4"});
    // Two times serve f1 and f2, while f3 and f4 fall back to the default. A list with just one
    // time would not animate at all.
    w.anim->m_FixedDeltas = {0.1f, 0.1f};
    w.anim->m_DefaultDelta = 0.4f;
    w.Step();
    w.SecondsUntilChange();
    w.SecondsUntilChange();
    EXPECT_EQ(w.sprite->spriteName, "f3");
    EXPECT_NEAR(w.SecondsUntilChange(), 0.4f, 1.5f / 60);
    EXPECT_EQ(w.sprite->spriteName, "f4");
}

TEST(SpriteAnimation, AnEmptyAtlasShowsNothingInEitherDirection) {
    AnimWorld w({});
    w.anim->m_AutoPlay = false;
    w.Step();
    // With no frames there is neither a first nor a last one to start from, and index 3 is out of
    // range; each call must leave the sprite alone.
    w.anim->Play(false);
    w.anim->Play(true);
    w.anim->ShowFrame(3);
    w.Step(10);
    EXPECT_EQ(w.sprite->spriteName, "editor");
    EXPECT_TRUE(w.anim->m_FrameNames.empty());
}

TEST(SpriteAnimation, APlayReplacesTheRevealAnEarlierPlayLeftPending) {
    AnimWorld w({"f1", "f2"});
    w.anim->m_Delay = 1;
    w.anim->m_StartHide = true;
    w.Step();
    w.StepSeconds(0.5f);
    // The first reveal is due at 1.0 s. This play at 0.5 s moves it to 1.5 s, so the sprite is
    // still hidden at 1.2 s and visible at 1.6 s.
    w.anim->Play(true);
    w.StepSeconds(0.7f);
    EXPECT_TRUE(w.anim->IsHidden()) << "the first play's reveal was due here";
    w.StepSeconds(0.4f);
    EXPECT_FALSE(w.anim->IsHidden());
}

TEST(SpriteAnimation, ChangingThePrefixRebuildsTheFrames) {
    AnimWorld w({"walk1", "walk2", "run1", "run2", "run3"});
    w.anim->m_Prefix = "walk";
    w.Step();
    EXPECT_EQ(w.anim->m_FrameNames.size(), 2u);
    // The new list is there as soon as the call returns, without another step.
    w.anim->SetPrefix("run");
    EXPECT_EQ(w.anim->m_FrameNames, (std::vector<std::string>{"run1", "run2", "run3"}));
}
