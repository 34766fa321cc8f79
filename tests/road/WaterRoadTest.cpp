/*
 * Runs three fields in a row in one engine world, so settings and app data carry over from each
 * field to the next. In the first two the test injects the touches itself and checks each reaction
 * straight after the tap. In the third a recorded input file supplies the touches, while a frame
 * loop gathers what the water, bridge, log and sounds do into flags and running extremes. Those
 * are judged only after the loop, because the effects come at different moments of the drive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "RoadKit.hpp"
#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLevel.hpp"
#include "content/scenery/WaterScenery.hpp"
#include "engine/Core.hpp"
#include "engine/io/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/InputReplay.hpp"
#include "field/CarController.hpp"
#include "field/SoilParentPosRecord.hpp"
#include "scenery/CowAnimation.hpp"
#include "scenery/DurkAnimation.hpp"
#include "scenery/SkyBridge.hpp"
#include "scenery/Water.hpp"
#include "support/TestWorld.hpp"

namespace {

using roadkit::Game;
using roadkit::StepUntil;

// Looks at direct children only. rfind with position 0 can match only at the start of the name, so
// "Audio:x" finds "Audio:x1" but not "My Audio:x".
bool HasChild(const engine::GameObject& g, const std::string& prefix) {
    for (auto* c : g.transform().children())
        if (c->gameObject().name().rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

// The child taps two cows in field 1 and a duck on field 2's pond; then field 4 is played from a
// recording: the tractor ploughs its strip,
// the plank bridge gives way under it, it splashes through the ditch past the floating log and reaches the
// flag, and the field is stored as ploughed.
TEST(WaterRoad, TwoCowsAndADuckThenFieldFourAcrossTheDitchToTheFlag) {
    engine::TestWorld world(Game());
    if (!engine::SceneManager::HasScene("selectscene"))
        engine::SceneManager::RegisterScene("selectscene", [](engine::Scene&) {});
    engine::Settings::SetString("scene2LandState", "Waste");
    // Differs from the "Already" expected at the end, so that value can only come from this run.
    engine::Settings::SetString("scene4LandState", "Waste");
    roadkit::Sounds sounds;

    // Field 1: two cows tapped in turn; the second tap sends the first one back.
    App::Data()->ToolName = "";
    engine::SceneManager::LoadScene("car01");
    world.StepSeconds(1.5f);
    // The release build switches the engine log off once the root stands; on again, to see warnings.
    engine::Log::SetEnabled(true);
    auto* cow1 = engine::GameObject::Find("Cow1");
    auto* cow2 = engine::GameObject::Find("Cow2");
    ASSERT_TRUE(cow1 && cow2);
    roadkit::Tap(world, sounds, roadkit::ScreenOfCreature(*cow1));
    auto* first = cow1->GetComponent<CowAnimation>();
    EXPECT_TRUE(first->IsGotoRoom) << "the tapped cow heads for the barn";
    EXPECT_GE(sounds.Prefix("cow_moo_"), 1) << "and moos";
    world.StepSeconds(2.5f);
    // The tally only grows, so the second cow's moo has to be measured against the count just
    // before its tap.
    const int moos = sounds.Prefix("cow_moo_");
    roadkit::Tap(world, sounds, roadkit::ScreenOfCreature(*cow2));
    EXPECT_TRUE(cow2->GetComponent<CowAnimation>()->IsGotoRoom);
    EXPECT_GT(sounds.Prefix("cow_moo_"), moos);
    EXPECT_TRUE(first->IsBackRoom) << "the first cow is sent back";

    // Field 2: drive to the pond and tap the nearest swimming duck.
    engine::SceneManager::LoadScene("car02");
    world.Step();
    world.StepSeconds(1.5f);
    auto* car2 = CarController::_instance.get();
    ASSERT_NE(car2, nullptr);
    auto* cam = engine::Camera::main();
    // A point 86% across and halfway up: on a 1000 by 600 view it is (860, 300).
    const engine::Vec2 hold{cam->pixelWidth() * 0.86f, cam->pixelHeight() * 0.5f};
    engine::Input::InjectTouch(0, hold, engine::TouchPhase::Began);
    // Polls on every step because the tally sees only sounds that are children of the audio root
    // at that moment; one gone between two polls would never be counted.
    ASSERT_TRUE(StepUntil(world, 20, [&] {
        sounds.Poll();
        return car2->transform().position().x > 13;
    }));
    engine::Input::InjectTouch(0, hold, engine::TouchPhase::Ended);
    std::vector<DurkAnimation*> ducks = engine::GameObject::FindObjectsOfType<DurkAnimation>();
    // An empty list passes this wait at once; the null check on the chosen duck catches that case.
    ASSERT_TRUE(StepUntil(world, 4, [&] {
        return std::all_of(ducks.begin(), ducks.end(),
                           [](auto* d) { return d->durkstate == DuckState::Swming; });
    }));
    world.StepSeconds(0.5f);
    DurkAnimation* duck = nullptr;
    // Keeps ducks more than 50 pixels inside the left and right edges, then takes the one with the
    // lowest world x. On a 1000 pixel view a duck at 30 is skipped and one at 51 qualifies.
    for (auto* d : ducks) {
        const engine::Vec2 at = roadkit::ScreenOfCreature(d->gameObject());
        if (at.x > 50 && at.x < cam->pixelWidth() - 50 &&
            (!duck || d->transform().position().x < duck->transform().position().x))
            duck = d;
    }
    ASSERT_NE(duck, nullptr) << "a duck in view";
    // The prefix "duck_" also matches "duck_fly_away", so those are subtracted. With 3 matches, 1
    // of them a fly-away, the count is 2; a tap adding one of each gives 5 - 2 = 3.
    const int quacks = sounds.Prefix("duck_") - sounds.Prefix("duck_fly_away");
    roadkit::Tap(world, sounds, roadkit::ScreenOfCreature(duck->gameObject()));
    EXPECT_EQ(sounds.Prefix("duck_") - sounds.Prefix("duck_fly_away"), quacks + 1) << "a quack";
    EXPECT_EQ(duck->durkstate, DuckState::WaterFly) << "and up it flies";
    world.StepSeconds(1);

    // Field 4 from the recording.
    App::Data()->ToolName = "犁工具1";
    std::string error;
    auto replay = engine::InputReplay::Load(
        std::filesystem::path(FARM_SOURCE_DIR) / "tests/road/data/ditch_road.input", &error);
    ASSERT_TRUE(replay) << error;
    ASSERT_TRUE(App::Level()->LoadLevel("car04", 0, LoadMode::Default));
    // The clock has already run through two fields, while the recording counts from zero. With a
    // start of 40, a clock of 42.5 plays the touches due at 2.5.
    const double start = engine::Time::unscaledTime();

    Water* ditch = nullptr;
    SkyBridge* bridge = nullptr;
    engine::GameObject* log = nullptr;
    // The extremes start far outside any real height, so the first sample replaces both. Without a
    // log they would stay there and pass the height checks, which is why logFloated is checked
    // too.
    float surfaceSwing = 0, logLow = 1e9f, logHigh = -1e9f;
    bool woodCrash = false, surfaceSplash = false, zoneSplash = false, logFloated = false, collapsed = false;
    double collapsedAt = -1;
    SoilParentPosRecord* end = nullptr;
    // At most 3600 frames, one minute at 60 a second, so a tractor that gets stuck ends in a
    // failed check and not an endless loop.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        replay->Advance(engine::Time::unscaledTime() - start);
        world.Step();
        // The lookups repeat each frame until the ditch exists, then the found pointers are kept
        // for the rest of the drive.
        if (!ditch) {
            if (auto* g = engine::GameObject::Find("Ditch")) ditch = g->GetComponent<Water>();
            bridge = engine::GameObject::FindObjectOfType<SkyBridge>();
            log = engine::GameObject::Find("Log");
            end = engine::GameObject::FindObjectOfType<SoilParentPosRecord>();
            if (!ditch) continue;
        }
        // Keeps the largest gap, up or down, between a node and its entry in _Tops: -1.07 against
        // -1.0 gives 0.07, enough for the 0.05 limit below.
        for (int i = 0; i < ditch->NodeCount(); ++i)
            surfaceSwing = std::max(surfaceSwing, std::abs(ditch->_NodeYs[i] - ditch->_Tops[i]));
        // The sound may last only a few frames, so one sighting is kept for good by the
        // or-assignment.
        surfaceSplash |= HasChild(ditch->gameObject(), "Audio:water_surface_splash");
        woodCrash |= App::Audio() && App::Audio()->IsPlaying("wood_crash");
        for (int n = 1; n <= 5; ++n)
            zoneSplash |= App::Audio() && App::Audio()->IsPlaying("water_splash_" + std::to_string(n));
        // Only the first frame of the collapse sets the time; later frames leave it alone.
        if (bridge->Collapsed() && !collapsed) {
            collapsed = true;
            collapsedAt = engine::Time::time();
        }
        if (log) {
            const float y = log->transform().position().y;
            logLow = std::min(logLow, y);
            logHigh = std::max(logHigh, y);
            logFloated |= !ditch->Bodies().empty() && ditch->Floaters().front()->gameObject().name() == "Log";
        }
        if (end && end->ended) break;
    }
    // Without a ditch the loop measures nothing, so the test stops here before reporting a row of
    // misleading failures.
    ASSERT_NE(ditch, nullptr);
    EXPECT_TRUE(collapsed) << "the plank bridge held";
    EXPECT_GT(collapsedAt, 5) << "only after the strip was ploughed";
    EXPECT_GT(surfaceSwing, 0.05f) << "the tractor left the surface calm";
    EXPECT_TRUE(surfaceSplash) << "no splash sound from the water";
    EXPECT_TRUE(zoneSplash) << "no splash clip from the ditch's foam";
    EXPECT_TRUE(logFloated);
    EXPECT_TRUE(woodCrash) << "the crate went into the ditch without a crack";
    // The log may range from 0.45 below the water level to 0.4 above it: with water at -1, from
    // -1.45 to -0.6.
    EXPECT_GT(logLow, scenery_content::kField4WaterY - 0.45f) << "the log sank";
    EXPECT_LT(logHigh, scenery_content::kField4WaterY + 0.4f) << "the log flew off";
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->ended) << "the tractor never reached the flag; it stands at "
                            << CarController::_instance->transform().position().x;
    EXPECT_EQ(engine::Settings::GetString("scene4LandState"), "Already");
    EXPECT_EQ(engine::Settings::GetString("Scene4LandName"), "RedSoilLand");
    // The last check reads the collected warnings, and with the log off it could pass without
    // having seen any.
    ASSERT_TRUE(engine::Log::Enabled());
    roadkit::ExpectNothingMissing(world);
}
