#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "RoadKit.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/UI.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "field/CarController.hpp"
#include "field/ExPlane.hpp"
#include "field/Transfer.hpp"
#include "screens/SeleceLandState.hpp"
#include "support/TestWorld.hpp"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// Screen 1280 x 720, origin bottom-left.
constexpr Vec2 kFieldOneCard{175, 330};
constexpr Vec2 kGo{1125, 532};
constexpr Vec2 kHoldRight{1100, 360};
constexpr Vec2 kBluePlaneCard{970, 340};
constexpr Vec2 kAheadOfThePlane{1000, 450};
constexpr Vec2 kSunflower{924, 478};

struct Year {
    engine::TestWorld& w;
    std::vector<std::string> scenes;

    template <class F>
    bool StepUntil(float seconds, F done) {
        return engine::StepUntil(w, seconds, done);
    }
    bool Arrive(const std::string& scene, float seconds = 20) {
        if (!StepUntil(seconds, [&] { return engine::SceneManager::activeSceneName() == scene; }))
            return false;
        w.StepSeconds(1.5f);  // cards and buttons settle
        return true;
    }
    void Press(Vec2 at) {
        Input::InjectTouch(0, at, TouchPhase::Began);
        w.Step();
    }
    void Release(Vec2 at) {
        Input::InjectTouch(0, at, TouchPhase::Ended);
        w.Step();
    }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
    void Drag(Vec2 from, Vec2 to) {
        Press(from);
        for (int i = 1; i <= 20; ++i) {
            Input::InjectTouch(0, from + (to - from) * (i / 20.f), TouchPhase::Moved);
            w.Step();
        }
        w.StepSeconds(0.8f);
        Release(to);
    }
    // In the factory: a part dragged onto the tractor, then go.
    bool Assemble(Vec2 from, Vec2 to) {
        if (!Arrive("carassembly")) return false;
        if (!StepUntil(6, [] {
                auto* t = engine::GameObject::FindObjectOfType<Transfer>();
                return t && t->CanDrag;
            }))
            return false;
        Drag(from, to);
        w.StepSeconds(1.2f);
        Tap(kGo);
        return true;
    }
    // Holds the right half of the screen until the tractor stops at the end of the field.
    bool DriveToTheEnd() {
        Press(kHoldRight);
        const bool ended = StepUntil(60, [] {
            return CarController::_instance && CarController::_instance->carstate == CarState::LoseControl;
        });
        Release(kHoldRight);
        return ended;
    }
    // The land state and seed of field 1 as stored on disk.
    std::pair<std::string, std::string> Stored() {
        w.Step();  // the settings reach the file at the end of a frame
        auto text = engine::Files::ReadAll(w.dataDir() / "settings.json");
        if (!text) return {};
        auto j = nlohmann::json::parse(*text);
        return {j.value("scene1LandState", ""), j.value("Scene1SeedName", "")};
    }
    LandState CardOfFieldOne() {
        for (auto* c : engine::GameObject::FindObjectsOfType<SeleceLandState>())
            if (c->LineNumber == 1) return c->landstate;
        return LandState::Waste;
    }
};

}  // namespace

// Field 1 through a whole year from a fresh data folder: ploughed (factory, red tractor and a plough),
// sown (factory, yellow tractor and a seeder, sunflowers chosen at the first plot), sprayed (plane
// choice, the blue plane flown by a held finger) and harvested (factory, blue tractor and a
// harvester), back on the selection screen after each visit with the field's next land state stored.
TEST(YearRoad, FieldOnePloughedSownSprayedAndHarvested) {
    engine::TestWorld::Options o;
    o.registerContent = true;
    engine::TestWorld world(o);
    // The test model keeps the engine log on, so every warning on the way is seen.
    engine::Settings::SetString("ExportModel", "debug");
    Year y{world, {}};
    engine::SceneManager::sceneLoaded().Add([&](engine::Scene& s, engine::LoadSceneKind) {
        if (s.name() != "Loading") y.scenes.push_back(s.name());
    });
    engine::SceneManager::LoadScene("selectscene");
    ASSERT_TRUE(y.Arrive("selectscene"));
    EXPECT_EQ(y.CardOfFieldOne(), LandState::Waste);

    // Plough: the orange plough onto the red tractor.
    y.Tap(kFieldOneCard);
    ASSERT_TRUE(y.Assemble({562, 540}, {767, 195})) << "no factory for the plough";
    ASSERT_TRUE(y.Arrive("car01"));
    ASSERT_TRUE(y.DriveToTheEnd()) << "ploughing never reached the end";
    ASSERT_TRUE(y.Arrive("selectscene"));
    EXPECT_EQ(y.Stored().first, "Already");
    EXPECT_EQ(y.CardOfFieldOne(), LandState::Already);

    // Sow: the green seeder onto the yellow tractor; sunflowers at the first plot.
    y.Tap(kFieldOneCard);
    ASSERT_TRUE(y.Assemble({483, 540}, {758, 193})) << "no factory for the seeder";
    ASSERT_TRUE(y.Arrive("car01"));
    y.Press(kHoldRight);
    ASSERT_TRUE(y.StepUntil(20, [] {
        return CarController::_instance && CarController::_instance->carstate == CarState::GrowSeed;
    })) << "the tractor never stopped for the seed choice";
    y.Release(kHoldRight);
    // The seed buttons come in; the sunflower's sits where the sowing road taps it.
    ASSERT_TRUE(y.StepUntil(6, [] {
        auto* hit = engine::UICamera::Raycast(kSunflower);
        return hit && hit->name() == "Sunflower";
    })) << "no sunflower button";
    world.StepSeconds(0.5f);
    y.Tap(kSunflower);
    world.StepSeconds(0.8f);
    ASSERT_TRUE(y.DriveToTheEnd()) << "sowing never reached the end";
    ASSERT_TRUE(y.Arrive("selectscene"));
    EXPECT_EQ(y.Stored(), (std::pair<std::string, std::string>{"Pesticide", "Sunflower"}));
    EXPECT_EQ(y.CardOfFieldOne(), LandState::Pesticide);

    // Spray: the plane choice, the blue plane, a finger held ahead of it until it stands.
    y.Tap(kFieldOneCard);
    ASSERT_TRUE(y.Arrive("planeselect"));
    y.Tap(kBluePlaneCard);
    ASSERT_TRUE(y.Arrive("car01"));
    ASSERT_TRUE(y.StepUntil(8, [] {
        return ExPlaneParent::_instance && ExPlaneParent::_instance->planeState == PlaneState::PlaneIdel;
    }));
    EXPECT_EQ(ExPlaneParent::_instance->gameObject().name(), "blueplane(Clone)");
    y.Press(kAheadOfThePlane);
    ASSERT_TRUE(y.StepUntil(40, [] {
        return ExPlaneParent::_instance && ExPlaneParent::_instance->planeState == PlaneState::Stop;
    })) << "the plane never stood on its strip";
    y.Release(kAheadOfThePlane);
    ASSERT_TRUE(y.Arrive("selectscene"));
    EXPECT_EQ(y.Stored(), (std::pair<std::string, std::string>{"harvest", "Sunflower"}));
    EXPECT_EQ(y.CardOfFieldOne(), LandState::harvest);

    // Harvest: the red produce harvester onto the blue tractor.
    y.Tap(kFieldOneCard);
    ASSERT_TRUE(y.Assemble({734, 540}, {303, 196})) << "no factory for the harvester";
    ASSERT_TRUE(y.Arrive("car01"));
    ASSERT_TRUE(y.DriveToTheEnd()) << "harvesting never reached the end";
    ASSERT_TRUE(y.Arrive("selectscene"));
    EXPECT_EQ(y.Stored(), (std::pair<std::string, std::string>{"Waste", "Sunflower"}))
        << "the seed is kept from sowing to harvest";
    EXPECT_EQ(y.CardOfFieldOne(), LandState::Waste);

    EXPECT_EQ(y.scenes,
              (std::vector<std::string>{"selectscene", "carassembly", "car01", "selectscene", "carassembly",
                                        "car01", "selectscene", "planeselect", "car01", "selectscene",
                                        "carassembly", "car01", "selectscene"}));
    roadkit::ExpectNothingMissing(world);
}
