/*
 * Plays the splash and logo scenes and compares the sounds and scene loads they cause with a
 * timetable in seconds. A Player made after the scene is loaded moves time on and records each
 * sound and load with its moment; ExpectTimeline then compares the record with the expected steps.
 * The objects in the scene are checked at chosen moments in between.
 */
#include <gtest/gtest.h>

#include "app/MgrScene.hpp"
#include "engine/Physics.hpp"
#include "screens/LogoControl.hpp"
#include "screens/ScreenProbes.hpp"
#include "screens/SplashScreen.hpp"

using namespace screens_test;

namespace {

constexpr double kFrame = 1.0 / 60;

void ExpectTimeline(const std::vector<Timed>& got, const std::vector<Timed>& want) {
    // A different count ends this helper at once, so the loop never reads past the shorter list;
    // the calling test still runs on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].what, want[i].what) << "step " << i;
        // A wait ends in the first frame at or after its moment.
        EXPECT_GE(got[i].t, want[i].t - 1e-4) << want[i].what;
        // A step planned for 0.5 s may thus come between 0.4999 and 0.525 s.
        EXPECT_LE(got[i].t, want[i].t + 1.5 * kFrame) << want[i].what;
    }
}

}  // namespace

TEST(SplashScreen, PlaysTheBrandJingleThenLoadsLogo) {
    engine::TestWorld world(GameContent());
    UseTestModel();
    engine::SceneManager::LoadScene("splash");
    auto* splash = engine::GameObject::FindObjectOfType<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    engine::GameObject& bram = *splash->_Bram;
    // Kept before any time passes, since the fall is measured from here.
    const engine::Vec3 start = bram.transform().localPosition();
    Player play(world);

    play.For(0.4f);
    EXPECT_FALSE(bram.activeSelf());
    // Brings the clock to 4.58 s, just before the load is asked for at about 4.6 s; the next 0.05
    // s goes past it.
    play.For(4.18f);
    EXPECT_TRUE(bram.activeSelf());
    EXPECT_TRUE(play.loads.entries.empty());
    play.For(0.05f);

    ExpectTimeline(play.sounds.entries, {{0.5, "bramwick_idea"},
                                         {1.2, "bramwick_aha"},
                                         {1.8, "bramwick_water"},
                                         {2.3, "bramwick_new_brand"},
                                         {3.8, "bramwick_end"}});
    play.loads.ExpectOnly("logo", 0.1f, LoadMode::StreamAsync);
    // Lowered by 15 units over the half second before the load; x and z stay.
    const engine::Vec3 end = bram.transform().localPosition();
    // The height is the sum of many small moves and gets a tolerance, while x and z are never
    // changed and must match exactly.
    EXPECT_NEAR(end.y, start.y - 15, 1e-3);
    EXPECT_EQ(end.x, start.x);
    EXPECT_EQ(end.z, start.z);
}

TEST(SplashScreen, AfterTheLoadDelayTheLogoSceneRuns) {
    engine::TestWorld world(GameContent());
    UseTestModel();
    engine::SceneManager::LoadScene("splash");
    // 4.6 s of jingle, the load's own delay of 0.1 s and 0.1 s to spare.
    world.StepSeconds(4.6f + 0.1f + 0.1f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "logo");
}

// The logo timeline for two slide lengths: the steps after the slide move with it.
TEST(LogoControl, TimelineFollowsTheSlideLength) {
    for (float d : {1.f, 2.5f}) {
        SCOPED_TRACE(d);
        engine::TestWorld world(GameContent());
        UseTestModel();
        engine::SceneManager::LoadScene("logo");
        auto* logo = engine::GameObject::FindObjectOfType<LogoControl>();
        ASSERT_NE(logo, nullptr);
        // Set after the load but before the first step, so the whole timeline runs with this
        // length.
        logo->During = d;
        engine::GameObject& oldLogo = *logo->OldLogo;
        engine::GameObject& newLogo = *logo->NewLogo;
        Player play(world);

        // The old logo appears at d + 3.2, together with the "cakecome" sound. The test looks 0.05
        // s before and after that moment.
        play.For(d + 3.15f);
        EXPECT_FALSE(oldLogo.activeSelf());
        play.For(0.1f);
        EXPECT_TRUE(oldLogo.activeSelf());
        // Ends at d + 6.45, past the last step at d + 6.3. For d = 1 that step falls at 7.3 s, for
        // d = 2.5 at 8.8 s, while the first five sounds keep their times.
        play.For(3.2f);

        ExpectTimeline(play.sounds.entries, {{0, "bramwick_idea"},
                                             {0.7, "bramwick_aha"},
                                             {1.1, "bramwick_water"},
                                             {1.6, "bramwick_new_brand"},
                                             {2.9, "bramwick_end"},
                                             {d + 3.2, "cakecome"},
                                             {d + 3.9, "magic_grown"},
                                             {d + 4.6, "human_whoosh_1"},
                                             {d + 6.3, "human_whoosh_2"}});
        ExpectTimeline(play.loads.entries, {{d + 6.3, "title"}});
        play.loads.ExpectOnly("title", 2, LoadMode::StreamFadeAsync);
        // The slide ended where the timeline puts the new logo.
        const engine::Vec3 p = newLogo.transform().localPosition();
        EXPECT_NEAR(p.x, 0, 1e-3);
        EXPECT_NEAR(p.y, -8.9f, 1e-3);
    }
}

TEST(LogoControl, TapSkipsOnlyAfterTheFirstPartAndOnlyOnce) {
    engine::TestWorld world(GameContent());
    UseTestModel();
    engine::SceneManager::LoadScene("logo");
    auto* logo = engine::GameObject::FindObjectOfType<LogoControl>();
    ASSERT_NE(logo, nullptr);
    Player play(world);
    const engine::Vec2 centre = ScreenPointOf(logo->gameObject());
    EXPECT_EQ(App::Scene(), logo) << "the logo's controller is the scene's";

    play.For(3.4f);
    Tap(world, centre);
    EXPECT_TRUE(play.loads.entries.empty()) << "a tap before 3.5 s does nothing";
    EXPECT_TRUE(logo->IgnoreClick);

    play.For(0.2f);
    EXPECT_FALSE(logo->IgnoreClick);
    Tap(world, centre);
    // A skip asks for the title with no delay, where the full timeline gives it 2 seconds.
    play.loads.ExpectOnly("title", 0, LoadMode::StreamFadeAsync);
    EXPECT_FALSE(logo->GetComponent<engine::Collider2D>()->enabled());
    // The disabled collider already keeps taps away, so the handler is called directly to show
    // that it refuses a second click by itself.
    logo->OnLogoClick();
    EXPECT_EQ(play.loads.entries.size(), 1u) << "later taps do nothing";
}
