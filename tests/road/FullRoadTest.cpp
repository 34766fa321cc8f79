#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
    engine::TestWorld::Options o;
    o.registerContent = true;
    engine::TestWorld world(o);
    engine::Settings::SetString("ExportModel", "debug");
    std::vector<std::string> scenes;
    engine::SceneManager::sceneLoaded().Add(
        [&](engine::Scene& s, engine::LoadSceneKind) { scenes.push_back(s.name()); });
    std::string error;
    auto replay = engine::InputReplay::Load(
        std::filesystem::path(FARM_SOURCE_DIR) / "tests/road/data/full_road.input", &error);
    ASSERT_TRUE(replay) << error;
    engine::SceneManager::LoadScene(kFirstScene);
    while (engine::Time::unscaledTime() < 80) {
        replay->Advance(engine::Time::unscaledTime());
        world.Step();
    }
    std::vector<std::string> road;  // arrivals without the "Loading" screens in between
    for (auto& s : scenes)
        if (s != "Loading") road.push_back(s);
    EXPECT_EQ(road, (std::vector<std::string>{"splash", "logo", "title", "selectscene", "carassembly",
                                              "car01", "selectscene"}));
    world.Step();  // the settings reach the file at the end of a frame
    auto text = engine::Files::ReadAll(world.dataDir() / "settings.json");
    ASSERT_TRUE(text);
    auto stored = nlohmann::json::parse(*text);
    EXPECT_EQ(stored.value("scene1LandState", ""), "Already");
}
