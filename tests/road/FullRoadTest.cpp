#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RoadKit.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/UI.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "support/TestWorld.hpp"

// The road that `make run` plays headless: from the splash through the title and the selection
// screen into the factory, the plough onto the tractor, field 1 ploughed end to end, and back to the
// selection screen with the field stored as ready to sow. The test model keeps the log on, so any
// error on the way fails the test.
TEST(FullRoad, SplashToFieldOneAndBack) {
    roadkit::Road r("full_road.input");
    ASSERT_TRUE(r.replay);
    engine::SceneManager::LoadScene(kFirstScene);
    while (engine::Time::unscaledTime() < 80)
        r.Step(engine::Time::unscaledTime());
    EXPECT_EQ(r.Arrivals(), (std::vector<std::string>{"splash", "logo", "title", "selectscene", "carassembly",
                                                      "car01", "selectscene"}));
    auto& world = r.world;
    world.Step();  // the settings reach the file at the end of a frame
    auto text = engine::Files::ReadAll(world.dataDir() / "settings.json");
    ASSERT_TRUE(text);
    auto stored = nlohmann::json::parse(*text);
    EXPECT_EQ(stored.value("scene1LandState", ""), "Already");
    roadkit::ExpectNothingMissing(world);
}
