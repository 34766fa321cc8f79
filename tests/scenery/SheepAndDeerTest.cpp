/*
 * Runs the sheep and deer behaviours in small scenes built in code and follows them from state to
 * state. A test loads its animals, forces a state or timer through AnimalProbe, taps them or
 * reports them seen, then steps the world and checks state, position and sound. Chance is kept out
 * by a fixed seed or by state lengths too long to run out. The sheep share one static flag for the
 * first shelter spot, so the order in which they arrive and wake matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnimalTestKit.hpp"
#include "content/field/FieldParts.hpp"
#include "content/scenery/AnimalContent.hpp"
#include "engine/anim/AnimatorOverrideController.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/render/SpriteRenderer.hpp"

using animaltest::Flag;
using engine::Vec3;
using S = AnimalState;

namespace {

// Sheep on a pasture right of their shelter: door at x 0, spot 0 at -1.5, spot 1 at -0.8.
void BuildFlock(engine::Scene& s, int count, bool gray) {
    using fieldparts::Picture;
    using fieldparts::Place;
    auto& door = Place(s, "Door", {0, 0, 0});
    std::vector<engine::Ref<engine::GameObject>> spots{&Place(s, "Spot0", {-1.5f, 0, 0}),
                                                       &Place(s, "Spot1", {-0.8f, 0, 0})};
    // Starts are 0.7 apart from x 1.0, so three sheep stand at 1.0, 1.7 and 2.4, inside the limits
    // 0.5 and 4. A sixth would start at 4.5, beyond the right limit.
    for (int i = 0; i < count; ++i) {
        auto& g = Place(s, "Sheep" + std::to_string(i), {1.0f + 0.7f * i, 0, 0});
        const std::string look = gray ? "sheep_gray" : "sheep";
        Picture(g, "Animals/" + look + "_stand", {0.5f, 0}, 5);
        g.AddComponent<engine::Animator>().SetController(scenery_animals::SheepController(look));
        // Added switched off, so no scaling plays merely because the scene was loaded.
        g.AddComponent<engine::TweenScale>().SetEnabled(false);
        auto& sheep = g.AddComponent<SheepSmartAnimation>();
        sheep.IsGraySheep = gray;
        if (gray) sheep.Clip = scenery_animals::GrayEatClip("sheep");
        sheep.LeftLimit = 0.5f;
        sheep.RightLimit = 4;
        sheep.Room = &door;
        sheep.RoomFinally = spots;
    }
}

// Loads a fresh flock and returns it in name order, so flock[i] is the sheep built as number i.
// The pointers belong to the loaded scene and must not be used after the next load.
std::vector<SheepSmartAnimation*> LoadFlock(int count, bool gray = false) {
    animaltest::LoadBuilt("Flock", [=](engine::Scene& s) { BuildFlock(s, count, gray); });
    auto flock = engine::GameObject::FindObjectsOfType<SheepSmartAnimation>();
    // Names are compared as text, which matches the number only up to ten sheep: "Sheep10" would
    // sort before "Sheep2".
    std::sort(flock.begin(), flock.end(),
              [](auto* a, auto* b) { return a->gameObject().name() < b->gameObject().name(); });
    // Puts the sheep in one known state. A walk of length 100 outlasts the tests' waits, so a
    // change of state comes from what the test does and not from a random choice.
    for (auto* s : flock) {
        s->AmState = S::Walk;
        AnimalProbe::StateTime(*s) = 100;
        AnimalProbe::IsCalling(*s) = false;
    }
    return flock;
}

float X(const engine::Component& c) {
    return c.transform().position().x;
}

}  // namespace

TEST(SheepSmartAnimation, SpotsOfThreeSheepTappedInTurn) {
    engine::TestWorld world(animaltest::WithContent());
    engine::Random::Seed(11);
    auto flock = LoadFlock(3);
    struct Case {
        int sheep;
        float spotX;
        bool holdsFirst;
    };
    // The first takes spot 0, the second spot 1, the third spot 1 too while spot 0 is taken.
    const Case cases[] = {{0, -1.5f, true}, {1, -0.8f, false}, {2, -0.8f, false}};
    // The taps all land before the world steps, so the sheep set off together and the one nearest
    // the door, number 0, gets there first.
    for (auto* sheep : flock)
        sheep->OnClick();
    ASSERT_TRUE(animaltest::StepUntil(world, 12, [&] {
        return std::all_of(flock.begin(), flock.end(),
                           [](auto* s) { return s->AmState == S::Sleep && s->IsBackRoom; });
    }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheep);
        auto& sheep = *flock[static_cast<std::size_t>(c.sheep)];
        EXPECT_NEAR(X(sheep), c.spotX, 0.06f);
        EXPECT_EQ(sheep.holdsFirstSpot(), c.holdsFirst);
    }
    EXPECT_FALSE(SheepSmartAnimation::FirstRoomIsEmpty);
    // A sheep of spot 1 waking first leaves spot 0 taken; the sheep of spot 0 frees it.
    auto& onSpot1 = *flock[1];
    // StateTimer is the time already spent in a state and StateTime its length; pushing the timer
    // to 100 ends the sleep without waiting it out. Sheep 1 is woken first because the flag must
    // still be false afterwards, which would prove nothing once sheep 0 had left.
    AnimalProbe::StateTimer(onSpot1) = 100;
    ASSERT_TRUE(animaltest::StepUntil(world, 4, [&] { return onSpot1.AmState == S::BackToPos; }));
    EXPECT_FALSE(SheepSmartAnimation::FirstRoomIsEmpty) << "only the sheep on spot 0 frees it";
    auto& onSpot0 = *flock[0];
    AnimalProbe::StateTimer(onSpot0) = 100;
    ASSERT_TRUE(animaltest::StepUntil(world, 4, [&] { return onSpot0.AmState == S::BackToPos; }));
    EXPECT_TRUE(SheepSmartAnimation::FirstRoomIsEmpty);
    // It was walking when tapped, so it goes back to Walk. Its start is 1.0 + 0.7 * 0 = 1.0.
    ASSERT_TRUE(animaltest::StepUntil(world, 10, [&] { return onSpot0.AmState == S::Walk; }));
    EXPECT_NEAR(X(onSpot0), 1.0f, 0.06f) << "back at its start";
    EXPECT_FALSE(onSpot0.hasSpot());
    EXPECT_FALSE(onSpot0.isLeaving());
}

TEST(SheepSmartAnimation, ASleepingSheepStandsUpFirstAndLiesDownAgainAtHome) {
    engine::TestWorld world(animaltest::WithContent());
    auto flock = LoadFlock(1);
    auto& sheep = *flock[0];
    sheep.AmState = S::Sleep;
    sheep.OnClick();
    // Getting up takes time: after 1 s the state is still Sleep with only the Up flag set, and by
    // 2.2 s in all the sheep is on its way.
    world.StepSeconds(1);
    EXPECT_EQ(sheep.AmState, S::Sleep);
    EXPECT_TRUE(Flag(sheep, "Up"));
    world.StepSeconds(1.2f);
    EXPECT_EQ(sheep.AmState, S::GotoRoom);
    // Zero records that the sheep was lying when tapped. The last check of this test depends on
    // it, as it decides the state taken up again at home.
    EXPECT_EQ(sheep.wasStanding(), 0);
    ASSERT_TRUE(animaltest::StepUntil(world, 10, [&] { return sheep.IsBackRoom; }));
    // Asleep in the shelter a tap only squashes and bleats.
    animaltest::SoundLog sounds;
    sheep.OnClick();
    sounds.Poll();
    EXPECT_EQ(sounds.CountPrefix("sheep_"), 1);
    EXPECT_TRUE(sheep.IsGotoRoom);
    // Nothing is forced here: the sheep has to wake by itself, so the tap in the shelter must not
    // have stopped its stay.
    ASSERT_TRUE(animaltest::StepUntil(world, 16, [&] { return sheep.AmState == S::BackToPos; }));
    ASSERT_TRUE(animaltest::StepUntil(world, 10, [&] { return sheep.AmState != S::BackToPos; }));
    EXPECT_EQ(sheep.AmState, S::DownFoot) << "it was lying when tapped";
}

TEST(SheepSmartAnimation, ACallingSheepFinishesItsCallBeforeItSetsOff) {
    engine::TestWorld world(animaltest::WithContent());
    auto flock = LoadFlock(1);
    auto& sheep = *flock[0];
    sheep.AmState = S::DownFoot;
    AnimalProbe::IsCalling(sheep) = true;
    AnimalProbe::CallTimer(sheep) = 0;
    sheep.OnClick();
    // The two waits enclose the end of the call: 3.5 s is short of 3.7 s, and 3.5 + 0.3 = 3.8 s is
    // past it.
    world.StepSeconds(3.5f);
    EXPECT_EQ(sheep.AmState, S::DownFoot) << "the call of a lying sheep lasts 3.7 s";
    world.StepSeconds(0.3f);
    EXPECT_NE(sheep.AmState, S::DownFoot);
    ASSERT_TRUE(animaltest::StepUntil(world, 1, [&] { return sheep.AmState == S::GotoRoom; }));
    EXPECT_TRUE(sheep.isLeaving());
}

TEST(SheepSmartAnimation, AReloadFreesTheFirstSpot) {
    engine::TestWorld world(animaltest::WithContent());
    {
        // The inner block ends the life of these pointers before the second load replaces the
        // scene they point into.
        auto flock = LoadFlock(1);
        flock[0]->OnClick();
        ASSERT_TRUE(animaltest::StepUntil(world, 12, [&] { return flock[0]->holdsFirstSpot(); }));
        ASSERT_FALSE(SheepSmartAnimation::FirstRoomIsEmpty);
    }
    auto flock = LoadFlock(1);
    // The flag is static and outlives the scene. Left false by the first flock, it would send the
    // new sheep to spot 1 at -0.8 instead of -1.5.
    EXPECT_TRUE(SheepSmartAnimation::FirstRoomIsEmpty) << "a new scene starts with spot 0 free";
    flock[0]->OnClick();
    ASSERT_TRUE(animaltest::StepUntil(world, 12, [&] { return flock[0]->IsBackRoom; }));
    EXPECT_NEAR(X(*flock[0]), -1.5f, 0.06f);
}

TEST(SheepSmartAnimation, TheGraySheepEatsWithItsOwnClip) {
    engine::TestWorld world(animaltest::WithContent());
    for (bool gray : {false, true}) {
        SCOPED_TRACE(gray);
        auto flock = LoadFlock(1, gray);
        auto& sheep = *flock[0];
        sheep.AmState = S::Eat;
        // Keeps the sheep eating while the animator takes up the state.
        AnimalProbe::StateTime(sheep) = 100;
        world.StepSeconds(0.1f);
        auto* anim = sheep.GetComponent<engine::Animator>();
        ASSERT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Eat"));
        // The cast gives null for a plain controller, so over may be used only in the gray branch
        // below.
        auto* over =
            dynamic_cast<engine::AnimatorOverrideController*>(anim->runtimeAnimatorController().get());
        EXPECT_EQ(over != nullptr, gray);
        const auto& shown = sheep.GetComponent<engine::SpriteRenderer>()->sprite();
        const auto eatGray = scenery_animals::GrayEatClip("sheep");
        if (gray) {
            // The picture shown must be the very sprite of the replaced clip's first frame; the
            // next check compares textures with a clip fetched by a separate call.
            EXPECT_EQ(shown, over->Get("SheepEatAnimation")->spriteFrames[0].sprite);
            EXPECT_EQ(shown->texture, eatGray->spriteFrames[0].sprite->texture);
        } else {
            EXPECT_NE(shown->texture, eatGray->spriteFrames[0].sprite->texture);
        }
    }
}

namespace {

// Builds one deer at x 5 and leaves its state alone, so a test can also see how it starts. The
// reference is good until the next scene load.
DeerSmartAnimation& LoadDeer(bool gray = false) {
    animaltest::LoadBuilt("Meadow", [=](engine::Scene& s) {
        using fieldparts::Picture;
        auto& g = fieldparts::Place(s, "Deer", {5, 0, 0});
        Picture(g, "Animals/deer_stand", {0.5f, 0}, 5);
        g.AddComponent<engine::Animator>().SetController(
            scenery_animals::DeerController(gray ? "deer_gray" : "deer"));
        g.AddComponent<engine::TweenScale>().SetEnabled(false);
        auto& deer = g.AddComponent<DeerSmartAnimation>();
        deer.IsGrayDeer = gray;
        if (gray) deer.Clip = scenery_animals::GrayEatClip("deer");
        // Two ranges, one inside the other: a calm deer keeps between 3 and 7, a fleeing one runs
        // on to 0 and 10.
        deer.LeftLimit = 3;
        deer.RightLimit = 7;
        deer.MaxLeftBorder = 0;
        deer.MaxRightBorder = 10;
    });
    return *engine::GameObject::FindObjectOfType<DeerSmartAnimation>();
}

}  // namespace

TEST(DeerSmartAnimation, TheFirstSightingStartsAFlightThatEndsHalfASecondOutOfView) {
    engine::TestWorld world(animaltest::WithContent());
    engine::Random::Seed(5);
    auto& deer = LoadDeer();
    ASSERT_EQ(deer.AmState, S::Eat) << "it starts in its scene state";
    EXPECT_GE(deer.stateTime(), 1);
    EXPECT_LE(deer.stateTime(), 4);
    deer.OnBecameVisible();
    EXPECT_FALSE(deer.isCalm());
    // 0.45 s is just under the shortest delay, and the further 0.6 s makes 1.05 s, just over the
    // longest, so the check holds for whatever delay was drawn.
    world.StepSeconds(0.45f);
    EXPECT_EQ(deer.AmState, S::Eat) << "it waits 0.5 to 1 s";
    world.StepSeconds(0.6f);
    ASSERT_EQ(deer.AmState, S::Jump);
    EXPECT_FALSE(deer.canStartle());
    // It bounds between the outer borders, turning and mirroring at each, for as long as it is seen.
    std::vector<float> turnsAt;
    float lastDir = deer.moveDir().x;
    for (int i = 0; i < 600; ++i) {
        // Taken before the step because the turn is made from the position reached earlier;
        // afterwards the deer may already have moved back inside the border.
        const float before = deer.transform().localPosition().x;
        world.Step();
        if (deer.moveDir().x != lastDir) {
            turnsAt.push_back(before);
            lastDir = deer.moveDir().x;
            // The picture faces left at scale 1, so running right needs -1.
            EXPECT_EQ(deer.transform().localScale().x, lastDir > 0 ? -1.f : 1.f);
        }
    }
    ASSERT_GE(turnsAt.size(), 2u);
    for (float x : turnsAt)
        EXPECT_TRUE(x <= 0.f || x >= 10.f) << x;
    EXPECT_EQ(deer.AmState, S::Jump) << "a flight does not end by time";
    // Tapped in flight: a squash, no leap of its own.
    const float timeBefore = deer.stateTime();
    // A leap would set the state length to 0.8, so an unchanged length shows that the tap started
    // none.
    deer.OnClick();
    EXPECT_FALSE(deer.isCalm());
    EXPECT_EQ(deer.stateTime(), timeBefore) << "no leap of its own";
    deer.OnBecameInvisible();
    // Waits of 0.45 s and then 0.1 s fall on either side of the half second the deer needs out of
    // view before it calms down.
    world.StepSeconds(0.45f);
    EXPECT_EQ(deer.AmState, S::Jump);
    world.StepSeconds(0.1f);
    EXPECT_TRUE(deer.isCalm());
    EXPECT_EQ(deer.AmState, S::Walk);
}

TEST(DeerSmartAnimation, ACalmDeerLeapsForwardWhenTapped) {
    engine::TestWorld world(animaltest::WithContent());
    auto& deer = LoadDeer();
    // Calm is set by hand, since a tap on a deer in flight starts no leap.
    AnimalProbe::IsCalm(deer) = true;
    deer.AmState = S::Walk;
    AnimalProbe::StateTime(deer) = 100;
    AnimalProbe::MoveDir(deer) = {-1, 0, 0};
    deer.OnClick();
    EXPECT_EQ(deer.AmState, S::Jump);
    EXPECT_EQ(deer.stateTime(), 0.8f);
    const float x0 = deer.transform().position().x;
    world.StepSeconds(0.5f);
    EXPECT_LT(deer.transform().position().x, x0 - 1.f) << "leaps at its jump speed, not its walk";
    // 0.5 s of the 0.8 s leap have passed, so the walk must return about 0.3 s into this wait.
    ASSERT_TRUE(animaltest::StepUntil(world, 0.5f, [&] { return deer.AmState == S::Walk; }));
}

TEST(DeerSmartAnimation, LeapHooksSetTheJumpSpeedsAndNoRunAwaySoundOutOfView) {
    engine::TestWorld world(animaltest::WithContent());
    auto& deer = LoadDeer();
    struct Hook {
        const char* name;
        int speed;
    };
    // The hooks are called by name, so a renamed or unregistered one fails here. The list ends on
    // 10 so that the 4 expected after PlayRunAwaySound is a real change: that call sets the speed
    // even when it plays nothing.
    for (const Hook& h : {Hook{"SetJumpSpeed6", 6}, Hook{"SetJumpSpeed9", 9}, Hook{"SetJumpSpeed10", 10},
                          Hook{"SetJumpSpeed4B", 4}, Hook{"SetJumpSpeed4", 4}, Hook{"SetJumpSpeed10", 10}}) {
        deer.gameObject().SendMessage(h.name);
        EXPECT_EQ(deer.jumpSpeed(), h.speed) << h.name;
    }
    animaltest::SoundLog sounds;
    deer.PlayRunAwaySound();
    sounds.Poll();
    EXPECT_EQ(deer.jumpSpeed(), 4);
    EXPECT_EQ(sounds.Count("deer_run_away"), 0) << "not held by a camera: out of view";
}

TEST(DeerSmartAnimation, WalkingBetweenItsLimitsArmsTheFrightAgain) {
    engine::TestWorld world(animaltest::WithContent());
    auto& deer = LoadDeer();
    AnimalProbe::CanStartle(deer) = false;
    AnimalProbe::IsCalm(deer) = true;
    deer.AmState = S::Walk;
    // Position 8 lies between the walking limit 7 and the outer border 10, where a flight may
    // leave a deer. It has to turn left and get back under 7 before it can be startled again.
    deer.transform().SetLocalPosition({8, 0, 0});
    AnimalProbe::StateTime(deer) = 100;
    world.StepSeconds(0.1f);
    EXPECT_FALSE(deer.canStartle()) << "beyond its right limit";
    EXPECT_EQ(deer.moveDir().x, -1.f);
    ASSERT_TRUE(animaltest::StepUntil(world, 2, [&] { return deer.canStartle(); }));
    EXPECT_LT(deer.transform().localPosition().x, 7.f);
    // A deer that leaves the view before its delay still takes flight, out of view.
    deer.OnBecameVisible();
    // Leaving at once does not cancel the delay already running; 1.1 s then covers even its
    // longest value of 1 s.
    deer.OnBecameInvisible();
    world.StepSeconds(1.1f);
    EXPECT_EQ(deer.AmState, S::Jump);
    // Two seconds are well over the half second that calms a deer, but the view was left before
    // the flight began, so that leaving does not count.
    world.StepSeconds(2);
    EXPECT_EQ(deer.AmState, S::Jump) << "it calms only after it has been seen and left the view again";
}
