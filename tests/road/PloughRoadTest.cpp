#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "RoadKit.hpp"
#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLevel.hpp"
#include "engine/Core.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Input.hpp"
#include "field/CarController.hpp"
#include "field/Transfer.hpp"
#include "field/UnderLandTool.hpp"
#include "support/TestWorld.hpp"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

engine::TestWorld::Options Game() {
    engine::TestWorld::Options o;
    o.registerContent = true;
    return o;
}

Vec2 ScreenOf(const engine::GameObject& g) {
    return engine::Camera::main()->WorldToScreenPoint(g.transform().position()).xy();
}

using engine::StepUntil;

void Tap(engine::TestWorld& w, int finger, Vec2 at) {
    Input::InjectTouch(finger, at, TouchPhase::Began);
    w.Step();
    Input::InjectTouch(finger, at, TouchPhase::Ended);
    w.Step();
}

}  // namespace

// The whole plough road: assemble the red tractor with a plough in the factory, press go, drive off
// into field 1, hold right until the end of the field, and come back to the selection screen with
// the field stored as ploughed.
TEST(PloughRoad, FactoryThenFieldOneEndsSownReady) {
    engine::TestWorld world(Game());
    if (!engine::SceneManager::HasScene("selectscene"))
        engine::SceneManager::RegisterScene("selectscene", [](engine::Scene&) {});
    std::vector<std::string> requested;
    App::Level()->AddLoadRequestListener([&](const std::string& s) { requested.push_back(s); });
    // The release build switches the engine log off once the root stands; keep it on to see warnings.
    engine::Log::SetEnabled(true);

    ASSERT_TRUE(App::Level()->LoadLevel("carassembly", 0, LoadMode::Default));
    auto* transfer = static_cast<Transfer*>(nullptr);
    ASSERT_TRUE(StepUntil(world, 5, [&] {
        transfer = engine::GameObject::FindObjectOfType<Transfer>();
        return transfer && transfer->CanDrag;
    })) << "the conveyor never finished";

    // Drag the orange plough onto the link point on the tractor.
    auto* part = engine::GameObject::Find("RedCarTool/犁工具5");
    auto* link = engine::GameObject::Find("amredcar(Clone)/LinkPoint");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(link, nullptr);
    const Vec2 from = ScreenOf(*part), to = ScreenOf(*link);
    Input::InjectTouch(0, from, TouchPhase::Began);
    world.Step();
    for (int i = 1; i <= 20; ++i) {
        Input::InjectTouch(0, from + (to - from) * (i / 20.f), TouchPhase::Moved);
        world.Step();
    }
    world.StepSeconds(0.8f);
    Input::InjectTouch(0, to, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(App::Data()->ToolName, "犁工具5");
    EXPECT_FALSE(part->activeSelf()) << "the joined part shows on the tractor instead";

    // The go button pops up; a tap drives the tractor off and loads the farm scene.
    auto* go = engine::GameObject::Find("Go");
    ASSERT_NE(go, nullptr);
    world.StepSeconds(1.2f);
    Tap(world, 0, ScreenOf(*go));
    ASSERT_TRUE(StepUntil(world, 25, [] { return engine::SceneManager::activeSceneName() == "car01"; }))
        << "the farm scene never loaded";
    ASSERT_EQ(requested.size(), 2u);
    EXPECT_EQ(requested[1], "car01");
    ASSERT_TRUE(
        StepUntil(world, 5, [] { return CarController::_instance && CarController::_instance->ISExCar; }));
    EXPECT_EQ(App::Data()->landState, LandState::Waste) << "field 1 starts as waste land";

    // Hold the right half of the screen; tap every buried item that pops out, then hold on.
    const Vec2 right{engine::Camera::main()->pixelWidth() * 0.85f,
                     engine::Camera::main()->pixelHeight() * 0.5f};
    Input::InjectTouch(0, right, TouchPhase::Began);
    std::vector<engine::Ref<UnderLandTool>> flying;
    int reachedBag = 0;
    ASSERT_TRUE(StepUntil(world, 60, [&] {
        for (auto* item : engine::GameObject::FindObjectsOfType<UnderLandTool>())
            if (item->popped() && !item->flying() && !item->IsRoutineRunning("JumpOut")) {
                const CarState held = CarController::_instance->carstate;
                Tap(world, 1, ScreenOf(item->gameObject()));
                if (item->flying()) flying.push_back(item);
                // The tap's own finger up leaves the held drive alone.
                EXPECT_EQ(CarController::_instance->carstate, held);
            }
        reachedBag =
            static_cast<int>(std::count_if(flying.begin(), flying.end(), [](auto& r) { return !r; }));
        return CarController::_instance && CarController::_instance->carstate == CarState::LoseControl;
    })) << "the tractor never reached the end of the field";

    auto* soil = engine::GameObject::Find("SoilParent");
    ASSERT_NE(soil, nullptr);
    const int pieces = soil->transform().childCount();
    float minX = 1e9f, maxX = -1e9f;
    for (auto* c : soil->transform().children()) {
        minX = std::min(minX, c->position().x);
        maxX = std::max(maxX, c->position().x);
    }
    EXPECT_GE(pieces, 30) << "one piece per unit along the 36-unit strip";
    EXPECT_LT(minX, 6.f);
    EXPECT_GT(maxX, 38.f);

    ASSERT_TRUE(StepUntil(world, 12, [&] { return requested.size() >= 3; }));
    EXPECT_EQ(requested.back(), "selectscene");
    world.StepSeconds(0.5f);
    EXPECT_GE(reachedBag, 1) << "no buried item reached the tool bag";

    // The settings file on disk holds the ploughed field.
    auto text = engine::Files::ReadAll(engine::Settings::FilePath());
    ASSERT_TRUE(text.has_value());
    // Every clip and picture the road asked for exists.
    roadkit::ExpectNothingMissing(world);

    auto stored = nlohmann::json::parse(*text);
    EXPECT_EQ(stored.value("scene1LandState", ""), "Already");
    EXPECT_EQ(stored.value("Scene1LandName", ""), "OrangeSoilLand");
}
