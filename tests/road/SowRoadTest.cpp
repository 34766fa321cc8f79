#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "RoadKit.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/UI.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "field/CarController.hpp"
#include "field/Seed.hpp"
#include "support/TestWorld.hpp"

// The sowing road, replayed from its recorded touches: field 4 (ready to sow by default) from the
// selection screen through the factory, where the green seeder is joined to the yellow tractor, into
// the field, where the sunflower seed is chosen at the first plot, to the end of the field and back.
// The test model keeps the log on, so any error on the way fails the test.
TEST(SowRoad, FieldFourSownThroughTheFactory) {
    roadkit::Road r("sow_road.input");
    ASSERT_TRUE(r.replay);
    auto& world = r.world;
    engine::SceneManager::LoadScene("selectscene");
    int seedsAtTheEnd = -1, seedsInTheField = 0;
    bool sowingVictory = false;
    while (engine::Time::unscaledTime() < 50) {
        r.Step(engine::Time::unscaledTime());
        auto* car = CarController::_instance.get();
        if (seedsAtTheEnd < 0 && engine::SceneManager::activeSceneName() == "car04" && car &&
            car->carstate == CarState::LoseControl) {
            world.StepSeconds(1);  // let the last seeds land
            auto* banner = engine::GameObject::Find("Cultivate(Clone)");
            sowingVictory = banner && banner->transform().parent() &&
                            banner->transform().parent()->gameObject().CompareTag("MainCamera");
            auto seeds = engine::GameObject::FindObjectsOfType<Seed>();
            seedsAtTheEnd = static_cast<int>(seeds.size());
            // Lying on the sown strip (x 4 to 38), on the ground.
            seedsInTheField = static_cast<int>(std::count_if(seeds.begin(), seeds.end(), [](Seed* s) {
                const auto p = s->transform().position();
                return p.x > 3 && p.x < 39 && p.y > -0.05f && p.y < 0.4f;
            }));
        }
    }
    EXPECT_EQ(r.Arrivals(), (std::vector<std::string>{"selectscene", "carassembly", "car04", "selectscene"}));
    EXPECT_TRUE(sowingVictory) << "the sowing victory shows in front of the camera";
    EXPECT_GE(seedsInTheField, 10) << seedsAtTheEnd << " seeds in all";
    roadkit::ExpectNothingMissing(world, {"Seeder:", "Seed choice:"});
    world.Step();  // the settings reach the file at the end of a frame
    auto text = engine::Files::ReadAll(world.dataDir() / "settings.json");
    ASSERT_TRUE(text);
    auto stored = nlohmann::json::parse(*text);
    EXPECT_EQ(stored.value("scene4LandState", ""), "Pesticide");
    EXPECT_EQ(stored.value("scene4seedname", ""), "Sunflower");
    EXPECT_EQ(stored.value("scene1LandState", "Waste"), "Waste") << "the other fields are left alone";
}
