#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Input.hpp"
#include "field/CarController.hpp"
#include "field/FieldTestKit.hpp"
#include "field/GetSeed.hpp"
#include "field/SeedBeget.hpp"
#include "field/Transfer.hpp"
#include "field/YellowGetSeed.hpp"
#include "support/TestWorld.hpp"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using fieldtest::ScreenOf;
using fieldtest::StepUntil;

int RipePieces() {
    return static_cast<int>(engine::GameObject::FindObjectsOfType<SeedBeget>().size());
}

struct Outcome {
    std::string landState;
    int made = 0;    // produce pieces or the highest particle count seen
    int picked = 0;  // ripe pieces gone
    float speedAfterEnd = 0;
};

// From the selection screen: field 3's card, the factory with `part` joined to the blue tractor, go,
// then field 3 driven to its end with the right half of the screen held.
Outcome HarvestFieldThree(engine::TestWorld& world, const std::string& part) {
    Outcome out;
    if (!engine::SceneManager::HasScene("selectscene")) return out;
    engine::Log::SetEnabled(true);
    App::Level()->LoadLevel("selectscene", 0, LoadMode::Default);
    engine::GameObject* card = nullptr;
    EXPECT_TRUE(StepUntil(world, 5, [&] { return (card = engine::GameObject::Find("car03")) != nullptr; }));
    if (!card) return out;
    world.StepSeconds(1.5f);
    // The third card of four, 155 px right of the middle of the 1280 x 720 screen.
    fieldtest::Tap(world, 0, {795, 330});
    Transfer* transfer = nullptr;
    EXPECT_TRUE(StepUntil(world, 10, [&] {
        transfer = engine::GameObject::FindObjectOfType<Transfer>();
        return transfer && transfer->CanDrag;
    })) << "the factory never opened for field 3";
    if (!transfer) return out;
    EXPECT_EQ(App::Data()->landState, LandState::harvest);

    auto* piece = engine::GameObject::Find("BlueTool/" + part);
    auto* link = engine::GameObject::Find("ambluecar(Clone)/LinkPoint");
    EXPECT_NE(piece, nullptr);
    EXPECT_NE(link, nullptr);
    if (!piece || !link) return out;
    fieldtest::Drag(world, ScreenOf(*piece), ScreenOf(*link), 20);
    EXPECT_EQ(App::Data()->ToolName, part);
    world.StepSeconds(1.2f);
    fieldtest::Tap(world, 0, ScreenOf(*engine::GameObject::Find("Go")));
    EXPECT_TRUE(StepUntil(world, 25, [] { return engine::SceneManager::activeSceneName() == "car03"; }))
        << "field 3 never loaded";
    EXPECT_TRUE(
        StepUntil(world, 5, [] { return CarController::_instance && CarController::_instance->ISExCar; }));
    world.StepSeconds(0.5f);
    const int ripe = RipePieces();
    EXPECT_GE(ripe, 30) << "ripe crop along the strip";

    const Vec2 right{engine::Camera::main()->pixelWidth() * 0.85f,
                     engine::Camera::main()->pixelHeight() * 0.5f};
    Input::InjectTouch(0, right, TouchPhase::Began);
    EXPECT_TRUE(StepUntil(world, 60, [&] {
        if (auto* h = engine::GameObject::FindObjectOfType<YellowGetSeed>()) out.made = h->madeCount();
        if (auto* h = engine::GameObject::FindObjectOfType<GetSeed>())
            if (h->cropParticles()) out.made = std::max(out.made, h->cropParticles()->particleCount());
        return CarController::_instance && CarController::_instance->carstate == CarState::LoseControl;
    })) << "the tractor never reached the end of the field";
    out.picked = ripe - RipePieces();
    // The produce harvester gives the speed back when its last pieces are out, a moment later.
    world.StepSeconds(1.5f);
    if (CarController::_instance) out.speedAfterEnd = CarController::_instance->MaxSpeed;
    Input::InjectTouch(0, right, TouchPhase::Ended);
    EXPECT_TRUE(StepUntil(world, 8, [] { return engine::SceneManager::activeSceneName() == "selectscene"; }))
        << "the harvest victory leads back to the selection screen";
    world.Step();  // the settings reach the file at the end of a frame
    auto text = engine::Files::ReadAll(engine::Settings::FilePath());
    EXPECT_TRUE(text.has_value());
    if (text) out.landState = nlohmann::json::parse(*text).value("scene3LandState", "");
    return out;
}

}  // namespace

// The harvest road on a fresh data folder, once with each kind of harvester: field 3 is stored as
// ready to harvest, its crop is gathered end to end and the field is stored as waste land again.
TEST(HarvestRoad, FieldThreeHarvestedEndToEndWithEitherHarvester) {
    for (const char* part : {"收割2", "收割1"}) {
        SCOPED_TRACE(part);
        engine::TestWorld::Options o;
        o.registerContent = true;
        engine::TestWorld world(o);
        auto out = HarvestFieldThree(world, part);
        EXPECT_EQ(out.landState, "Waste");
        EXPECT_GT(out.made, 0) << "produce or crop particles were made";
        EXPECT_GE(out.picked, 20) << "the collector picked up the crop it drove over";
        EXPECT_FLOAT_EQ(out.speedAfterEnd, 8) << "the plot end gave the tractor its speed back";
        roadkit::ExpectNothingMissing(world, {"no crop particles"});
        EXPECT_TRUE(world.errors().empty());
    }
}
