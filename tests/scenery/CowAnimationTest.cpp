/*
 * Builds small pastures with a barn and checks how CowAnimation moves between its states, which
 * animator flags and sounds go with them, and where the cow ends up. LoadPasture loads a fresh
 * scene and returns its cows sorted by name; the tests then set a cow's state, partly through
 * AnimalProbe, and either call UpdateState directly or let the world run. CwAmList is static and
 * shared by the cows. It holds the cow tapped last, so the tests with taps also check when it
 * fills and empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimalTestKit.hpp"
#include "content/field/FieldParts.hpp"
#include "content/scenery/AnimalContent.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/render/SpriteRenderer.hpp"

using animaltest::Flag;
using engine::Vec3;
using S = AnimalState;

namespace {

struct Pasture {
    std::vector<CowAnimation*> cows;
    std::vector<engine::SpriteRenderer*> grass;
};

// Cows on a pasture by a barn (door at x -4, the places inside at -5.x), walking between -2 and 4.
void BuildPasture(engine::Scene& s, int cows, std::vector<Vec3> patches = {},
                  std::vector<float> facing = {}) {
    using fieldparts::Picture;
    using fieldparts::Place;
    auto& door = Place(s, "Door", {-4, 0, 0});
    grass::Patches grass;
    // facing is read at the same index as patches, so it needs at least as many entries. The value
    // becomes the patch's x scale: 1 faces left and -1 right, as for the cows.
    for (std::size_t i = 0; i < patches.size(); ++i) {
        auto& g = Place(s, "Patch", patches[i]);
        g.transform().SetLocalScale({facing[i], 1, 1});
        grass.emplace_back(&Picture(g, "Animals/grass_full"));
    }
    for (int i = 0; i < cows; ++i) {
        // Cow 0 starts at 0.5 and cow 1 at 2, both between the limits. A fourth cow would start at
        // 5, beyond the right limit of 4.
        auto& g = Place(s, "Cow" + std::to_string(i), {0.5f + 1.5f * i, 0, 0});
        g.SetTag("Animal");
        Picture(g, "Animals/cow_stand", {0.5f, 0}, 5 + i);
        g.AddComponent<engine::Animator>().SetController(scenery_animals::CowController());
        g.AddComponent<engine::TweenScale>().SetEnabled(false);
        auto& cow = g.AddComponent<CowAnimation>();
        cow.LeftLimit = -2;
        cow.RightLimit = 4;
        cow.Room = &door;
        cow.RoomFinally = &Place(s, "Inside" + std::to_string(i), {-5.f - 0.4f * i, 0, 0});
        // Every cow gets the whole list in the order of patches, so GlassRenders[1] is the second
        // patch.
        cow.GlassRenders = grass;
        cow.HalfGalss =
            engine::Sprite::Create(engine::Texture::LoadOrPlaceholder("Textures/Animals/grass_half"));
        cow.FullGlass =
            engine::Sprite::Create(engine::Texture::LoadOrPlaceholder("Textures/Animals/grass_full"));
    }
}

// The builder lambda copies its arguments. The cows are sorted so that cows[i] is Cow i whatever
// order the search returns; names compare as text, so that holds for up to ten cows, since Cow10
// sorts before Cow2.
Pasture LoadPasture(int cows, std::vector<Vec3> patches = {}, std::vector<float> facing = {}) {
    animaltest::LoadBuilt("CowPasture", [=](engine::Scene& s) { BuildPasture(s, cows, patches, facing); });
    Pasture p;
    for (auto* c : engine::GameObject::FindObjectsOfType<CowAnimation>())
        p.cows.push_back(c);
    std::sort(p.cows.begin(), p.cows.end(),
              [](auto* a, auto* b) { return a->gameObject().name() < b->gameObject().name(); });
    return p;
}

// Normal means that neither a call nor an order to go in or back is pending; Arrange turns the
// other three into the matching flag and timer.
enum Branch { Normal, Calling, ToBarn, Back };

// One row is one call of UpdateState. A range of 2 to 4 accepts a drawn 2, 3 or 4, while 1 to 0 is
// empty and demands that StateTime stay as it was. A null flag skips the animator check.
struct Row {
    const char* what;
    S from;
    Branch branch;
    // Often chosen close to a limit: 2.09 has 0.01 s to go to 2.1, which one step covers, while
    // 2.0 is still short of it afterwards.
    float timer;      // the timer of the branch, just before the step
    float stateTime;  // StateTime before the step
    S to;
    int lo, hi;  // the range of the next StateTime (whole seconds); lo > hi: StateTime unchanged
    const char* flag = nullptr;  // an animator flag after the step, and its value
    bool on = false;
};

// One physics step of a cow from each state and branch: the state it goes to and the length it draws.
const Row kRows[] = {
    {"lying down, not yet 2.1 s", S::DownFoot, Normal, 2.0f, 5, S::DownFoot, 1, 0, "Down", true},
    {"lying down 2.1 s: sleeps 2-4 s", S::DownFoot, Normal, 2.09f, 5, S::Sleep, 2, 4, "Down", false},
    {"lying, calling 3.7 s: walks 1-5 s", S::DownFoot, Calling, 3.69f, 5, S::Walk, 1, 5, "Call", false},
    {"lying, calling 3 s: still there", S::DownFoot, Calling, 3.0f, 5, S::DownFoot, 1, 0, "Up", false},
    {"lying, sent in: up 2.1 s then to barn", S::DownFoot, ToBarn, 2.09f, 5, S::GotoRoom, 1, 0, "GotoRoom",
     false},
    {"lying, sent in: still standing up", S::DownFoot, ToBarn, 1.0f, 5, S::DownFoot, 1, 0, "GotoRoom", true},
    {"lying, sent back: up 2.1 s then back", S::DownFoot, Back, 2.09f, 5, S::BackToPos, 1, 0, "BackRoom",
     false},
    {"asleep, time over: stands up, 4-9 s", S::Sleep, Normal, 2.99f, 3, S::UpFoot, 4, 9, "Sleep", false},
    {"asleep, time not over", S::Sleep, Normal, 2.5f, 3, S::Sleep, 1, 0, "Sleep", true},
    {"asleep, calling 3.7 s: walks 1-5 s", S::Sleep, Calling, 3.69f, 3, S::Walk, 1, 5, "Call", false},
    {"asleep, sent in", S::Sleep, ToBarn, 2.09f, 3, S::GotoRoom, 1, 0, "Up", false},
    {"asleep, sent back", S::Sleep, Back, 2.09f, 3, S::BackToPos, 1, 0, "Up", false},
    {"standing up 2.1 s: walks for the time the sleep drew", S::UpFoot, Normal, 2.09f, 7, S::Walk, 1, 0, "Up",
     false},
    {"standing up, calling 2.1 s: walks", S::UpFoot, Calling, 2.09f, 7, S::Walk, 1, 0, "Call", false},
    {"standing up, sent in: at once", S::UpFoot, ToBarn, 0, 7, S::GotoRoom, 1, 0},
    {"standing up, sent back: at once", S::UpFoot, Back, 0, 7, S::BackToPos, 1, 0},
    {"walking off grass, time over: walks on", S::Walk, Normal, 9, 2, S::Walk, 1, 0, "Walk", true},
    {"walking, calling 1.6 s: walks on", S::Walk, Calling, 1.59f, 2, S::Walk, 1, 0, "Call", false},
    {"walking, sent in: at once", S::Walk, ToBarn, 0, 2, S::GotoRoom, 1, 0},
    {"walking, sent back: at once", S::Walk, Back, 0, 2, S::BackToPos, 1, 0},
    {"eating, calling 1.6 s: walks 1-5 s", S::Eat, Calling, 1.59f, 6, S::Walk, 1, 5, "Eat", false},
    {"eating, calling 1 s: eats on", S::Eat, Calling, 1.0f, 6, S::Eat, 1, 0, "Eat", true},
    {"eating, sent in", S::Eat, ToBarn, 0, 6, S::GotoRoom, 1, 0},
    {"eating, sent back", S::Eat, Back, 0, 6, S::BackToPos, 1, 0},
};

// The same cow runs through every row, so its flags and timers are written again each time; a
// leftover from the row before could pick another branch. Position and walking direction are not
// reset.
void Arrange(CowAnimation& cow, const Row& r) {
    // Only Call can start out true, so any other of these flags found on afterwards was set by the
    // step. The comparison goes through std::string because comparing two char pointers would
    // compare addresses.
    for (const char* f : {"Walk", "Sleep", "Eat", "Up", "Down", "Call", "GotoRoom", "BackRoom"})
        cow.GetComponent<engine::Animator>()->SetBool(f, f == std::string("Call") && r.branch == Calling);
    cow.AmState = r.from;
    AnimalProbe::IsTriggered(cow) = false;
    AnimalProbe::StateTime(cow) = r.stateTime;
    AnimalProbe::StateTimer(cow) = r.branch == Normal ? r.timer : 0;
    AnimalProbe::IsCalling(cow) = r.branch == Calling;
    AnimalProbe::CallTimer(cow) = r.branch == Calling ? r.timer : 0;
    cow.IsGotoRoom = r.branch == ToBarn;
    cow.IsBackRoom = r.branch == Back;
    AnimalProbe::RoomTimer(cow) = r.branch == ToBarn ? r.timer : 0;
    AnimalProbe::BackTimer(cow) = r.branch == Back ? r.timer : 0;
}

}  // namespace

// Calls UpdateState directly instead of stepping the world, so exactly one update lies between
// Arrange and the checks, with no clip event or extra frame in between.
TEST(CowAnimation, EachStateAndBranchGoesWhereItsTableSays) {
    engine::TestWorld world(animaltest::WithContent());
    engine::Random::Seed(7);
    auto p = LoadPasture(1);
    auto& cow = *p.cows[0];
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.what);
        Arrange(cow, r);
        cow.UpdateState();
        EXPECT_EQ(cow.AmState, r.to);
        if (r.lo <= r.hi) {
            EXPECT_GE(cow.stateTime(), r.lo);
            EXPECT_LE(cow.stateTime(), r.hi);
            EXPECT_EQ(cow.stateTime(), static_cast<float>(static_cast<int>(cow.stateTime())))
                << "whole seconds";
        } else {
            EXPECT_EQ(cow.stateTime(), r.stateTime);
        }
        if (r.flag) {
            EXPECT_EQ(Flag(cow, r.flag), r.on) << r.flag;
        }
    }
}

TEST(CowAnimation, TheBarnWinsOverBackWhichWinsOverTheCall) {
    engine::TestWorld world(animaltest::WithContent());
    auto p = LoadPasture(1);
    auto& cow = *p.cows[0];
    // These three states obey an order in the same step. A lying or sleeping cow first has to
    // stand up for 2.1 s, so one call would not show which order wins.
    for (S from : {S::Walk, S::Eat, S::UpFoot}) {
        cow.AmState = from;
        cow.IsGotoRoom = cow.IsBackRoom = true;
        AnimalProbe::IsCalling(cow) = true;
        cow.UpdateState();
        EXPECT_EQ(cow.AmState, S::GotoRoom);
        cow.AmState = from;
        cow.IsGotoRoom = false;
        cow.IsBackRoom = true;
        cow.UpdateState();
        EXPECT_EQ(cow.AmState, S::BackToPos);
    }
    // A state outside the nine does nothing.
    cow.AmState = static_cast<S>(12);
    // The position is compared as well, since a step that moved the cow could still leave AmState
    // at 12.
    const Vec3 at = cow.transform().position();
    cow.UpdateState();
    EXPECT_EQ(static_cast<int>(cow.AmState), 12);
    EXPECT_EQ(cow.transform().position(), at);
}

TEST(CowAnimation, EatsOnlyGrassThatFacesItsWay) {
    engine::TestWorld world(animaltest::WithContent());
    // Two patches on the cow's walk to the right: the first faces left (scale 1), the second right.
    auto p = LoadPasture(1, {{1.5f, 0, 0}, {2.5f, 0, 0}}, {1, -1});
    auto& cow = *p.cows[0];
    cow.AmState = S::Walk;
    AnimalProbe::MoveDir(cow) = {1, 0, 0};
    // The walk's time is over almost at once, well before the patch one unit ahead, so at that
    // patch only the facing is left to stop the cow from eating.
    AnimalProbe::StateTime(cow) = 0.1f;
    AnimalProbe::StateTimer(cow) = 0;
    AnimalProbe::IsCalling(cow) = false;
    ASSERT_TRUE(animaltest::StepUntil(world, 4, [&] { return cow.AmState == S::Eat; }));
    EXPECT_NEAR(cow.transform().position().x, 2.5f, 0.03f) << "walked over the first patch, ate the second";
    EXPECT_EQ(cow.transform().localScale().x, -1.f);
    // Eating, its clip bites the patch under it half down; the call clip makes every patch full again.
    world.StepSeconds(1.2f);
    EXPECT_EQ(p.cows[0]->GlassRenders[1]->sprite(), cow.HalfGalss);
    EXPECT_NE(p.cows[0]->GlassRenders[0]->sprite(), cow.HalfGalss) << "1 unit away: more than `distance`";
    cow.GlassFull();
    EXPECT_EQ(p.cows[0]->GlassRenders[1]->sprite(), cow.FullGlass);
}

TEST(CowAnimation, WalksBetweenItsLimitsFacingItsWay) {
    engine::TestWorld world(animaltest::WithContent());
    auto p = LoadPasture(1);
    auto& cow = *p.cows[0];
    // Beyond the right limit it walks left (the first direction); at the left limit it turns.
    cow.transform().SetPosition({5, 0, 0});
    cow.AmState = S::Walk;
    // Long enough that the walk cannot end by itself during this test, which runs for at most
    // about 11 s.
    AnimalProbe::StateTime(cow) = 100;
    AnimalProbe::IsCalling(cow) = false;
    world.StepSeconds(0.5f);
    EXPECT_LT(cow.transform().position().x, 5.f);
    EXPECT_EQ(cow.transform().localScale().x, 1.f);
    ASSERT_TRUE(animaltest::StepUntil(world, 10, [&] { return AnimalProbe::MoveDir(cow).x > 0; }));
    EXPECT_LE(cow.transform().position().x, -1.97f);
    // MoveDir turns first and the scale follows, so one more frame passes before the mirroring is
    // checked.
    world.Step();
    EXPECT_EQ(cow.transform().localScale(), Vec3(-1, 1, 0)) << "mirrored to walk right";
}

TEST(CowAnimation, ComingIntoViewItMoosAndHoldsTheCamera) {
    engine::TestWorld world(animaltest::WithContent());
    auto p = LoadPasture(1);
    auto& cow = *p.cows[0];
    animaltest::SoundLog sounds;
    cow.AmState = S::Walk;
    AnimalProbe::StateTime(cow) = 100;
    AnimalProbe::IsCalling(cow) = false;
    cow.OnBecameVisible();
    EXPECT_TRUE(cow.isCalling());
    EXPECT_TRUE(Flag(cow, "Call"));
    const Vec3 at = cow.transform().position();
    for (int i = 0; i < 12; ++i) {
        world.Step();
        sounds.Poll();
    }
    EXPECT_EQ(cow.transform().position(), at) << "it stands while it moos";
    EXPECT_EQ(sounds.CountPrefix("cow_moo_"), 1) << "the call clip's event moos once";
    // A walking cow's call lasts 1.6 s. The 12 frames and these 1.7 s together go past it, leaving
    // the cow time to move on.
    world.StepSeconds(1.7f);
    EXPECT_FALSE(cow.isCalling());
    EXPECT_NE(cow.transform().position(), at);
}

TEST(CowAnimation, ATapSquashesMoosAndSendsItIntoTheBarnAndBack) {
    engine::TestWorld world(animaltest::WithContent());
    engine::Random::Seed(3);
    auto p = LoadPasture(1);
    auto& cow = *p.cows[0];
    animaltest::SoundLog sounds;
    cow.AmState = S::Walk;
    AnimalProbe::IsCalling(cow) = false;
    const Vec3 home = AnimalProbe::StartPos(cow);
    cow.gameObject().SendMessage("OnClick");
    sounds.Poll();
    auto* tween = cow.GetComponent<engine::TweenScale>();
    EXPECT_TRUE(tween->enabled());
    // The product is 1.2 for either facing: with scale 1 the target is 1.2, with scale -1 it is
    // -1.2. A target of the wrong sign would turn the cow round during the squash.
    EXPECT_EQ(tween->to.x * cow.transform().localScale().x, 1.2f) << "squash toward its facing";
    EXPECT_EQ(sounds.CountPrefix("cow_moo_"), 1);
    ASSERT_EQ(CowAnimation::CwAmList.size(), 1u);
    EXPECT_EQ(CowAnimation::CwAmList[0].get(), &cow);

    world.Step(2);
    EXPECT_EQ(cow.AmState, S::GotoRoom);
    // Records that the cow was on its feet when tapped. This cow ends up walking again, while the
    // one tapped asleep in the next test lies down.
    EXPECT_EQ(cow.wasStanding(), 1);
    ASSERT_TRUE(animaltest::StepUntil(world, 15, [&] { return cow.AmState == S::DownFoot; }));
    EXPECT_NEAR(cow.transform().position().x, -5.f, 0.06f) << "lies down at its place inside";
    EXPECT_TRUE(cow.IsRoutineRunning("ReturnFromRoomRoutine"));
    // Adds up frame times from lying down until the order to go back. The stay must be 6 to 8 s,
    // with 0.05 s of slack because the order is seen only at whole frames.
    float lay = 0;
    ASSERT_TRUE(animaltest::StepUntil(world, 12, [&] {
        lay += world.frame();
        return cow.IsBackRoom;
    }));
    EXPECT_GE(lay, 6.f - 0.05f);
    EXPECT_LE(lay, 8.f + 0.05f);
    EXPECT_TRUE(CowAnimation::CwAmList.empty());
    ASSERT_TRUE(animaltest::StepUntil(world, 20, [&] { return cow.AmState == S::Walk; }));
    EXPECT_NEAR(engine::Vec3::Distance(cow.transform().position(), home), 0, 0.06f);
}

TEST(CowAnimation, ALyingCowLiesDownAgainWhenBack) {
    engine::TestWorld world(animaltest::WithContent());
    auto p = LoadPasture(1);
    auto& cow = *p.cows[0];
    cow.AmState = S::Sleep;
    // Keeps the sleep from ending by itself, so it can only be the tap that makes the cow stand
    // up.
    AnimalProbe::StateTime(cow) = 100;
    AnimalProbe::IsCalling(cow) = false;
    cow.OnClick();
    world.Step(2);
    EXPECT_EQ(cow.AmState, S::Sleep) << "it stands up first";
    EXPECT_TRUE(Flag(cow, "Up"));
    ASSERT_TRUE(animaltest::StepUntil(world, 3, [&] { return cow.AmState == S::GotoRoom; }));
    cow.OnClick();  // sent back on its way in
    EXPECT_FALSE(cow.IsGotoRoom);
    EXPECT_TRUE(CowAnimation::CwAmList.empty()) << "a second tap takes it off the list";
    // Waits for the first state that is neither way of travelling, so the check after it sees
    // where the cow settles, whatever state that is.
    ASSERT_TRUE(animaltest::StepUntil(
        world, 20, [&] { return cow.AmState != S::GotoRoom && cow.AmState != S::BackToPos; }));
    EXPECT_EQ(cow.AmState, S::DownFoot);
}

TEST(CowAnimation, TwoCowsTappedInTurn) {
    engine::TestWorld world(animaltest::WithContent());
    auto p = LoadPasture(2);
    auto& a = *p.cows[0];
    auto& b = *p.cows[1];
    for (auto* c : p.cows) {
        c->AmState = S::Walk;
        AnimalProbe::IsCalling(*c) = false;
    }
    a.OnClick();
    world.StepSeconds(1);
    ASSERT_EQ(a.AmState, S::GotoRoom);
    // Taken while A heads left for the barn, so a larger x later shows that it turned back.
    const float aX = a.transform().position().x;
    b.OnClick();
    ASSERT_EQ(CowAnimation::CwAmList.size(), 1u);
    EXPECT_EQ(CowAnimation::CwAmList[0].get(), &b) << "only the last cow tapped is listed";
    EXPECT_TRUE(a.IsBackRoom);
    EXPECT_FALSE(a.IsGotoRoom);
    world.StepSeconds(0.5f);
    EXPECT_EQ(a.AmState, S::BackToPos);
    EXPECT_GT(a.transform().position().x, aX) << "A turned and walks back";
    EXPECT_EQ(b.AmState, S::GotoRoom);
}

TEST(CowAnimation, AStaleReturnSendsBackOnlyItsOwnCow) {
    engine::TestWorld world(animaltest::WithContent());
    auto p = LoadPasture(2);
    auto& a = *p.cows[0];
    auto& b = *p.cows[1];
    for (auto* c : p.cows) {
        c->AmState = S::Walk;
        AnimalProbe::IsCalling(*c) = false;
    }
    // A's return comes due while B, tapped after A, is the cow in the list.
    a.OnClick();
    // Starts A's return wait while it is still outside. The longest wait is 8 s, so the 8.2 s
    // below make it come due. B first has to walk from about x 2 to -5.4 and only then begins its
    // own wait of 6 to 8 s, so it must not be on its way back yet.
    AnimalProbe::StartReturn(a);
    b.OnClick();
    world.StepSeconds(8.2f);
    EXPECT_TRUE(b.IsGotoRoom || b.AmState == S::DownFoot) << "B keeps its own time in the barn";
    EXPECT_FALSE(b.IsBackRoom);
}

TEST(CowAnimation, AReloadEmptiesTheSharedList) {
    engine::TestWorld world(animaltest::WithContent());
    {
        auto p = LoadPasture(2);
        p.cows[0]->OnClick();
        world.StepSeconds(1);
        ASSERT_EQ(CowAnimation::CwAmList.size(), 1u);
    }
    auto p = LoadPasture(2);
    // The list is static and outlives a scene, so loading does not empty it by itself; the check
    // comes after one frame of the new scene.
    world.Step();
    EXPECT_TRUE(CowAnimation::CwAmList.empty()) << "the cows of the last scene are gone from it";
    // The next tap meets only live cows.
    p.cows[1]->AmState = S::Walk;
    // A tap sends back the cow already in the list, as the two-cow test shows, so an entry left
    // from the last scene would mean reaching for a destroyed cow here.
    p.cows[1]->OnClick();
    world.StepSeconds(0.5f);
    ASSERT_EQ(CowAnimation::CwAmList.size(), 1u);
    EXPECT_EQ(CowAnimation::CwAmList[0].get(), p.cows[1]);
    EXPECT_EQ(p.cows[1]->AmState, S::GotoRoom);
}
