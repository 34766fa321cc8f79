/*
 * Loads a scene that holds a FireBaseLog component, replaces it with another scene, and reads the
 * analytics file back to check that entering and leaving each wrote one line, in that order.
 */
#include "app/FireBaseLog.hpp"

#include <gtest/gtest.h>

#include "engine/io/Files.hpp"
#include "engine/platform/Analytics.hpp"
#include "support/TestWorld.hpp"

using engine::TestWorld;

TEST(FireBaseLog, ASceneVisitIsLoggedOnEnterAndExit) {
    TestWorld world;
    engine::SceneManager::RegisterScene("Meadow", [](engine::Scene& s) {
        engine::GameObject::Create("visit", &s).AddComponent<FireBaseLog>();
    });
    engine::SceneManager::RegisterScene("Barn", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Meadow");
    // Barn carries no logger, so the two lines in the file can only come from the visit to Meadow.
    engine::SceneManager::LoadScene("Barn");

    auto lines = engine::Files::ReadLines(world.dataDir() / engine::Analytics::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"Enter_Meadow\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"Exit_Meadow\""), std::string::npos) << lines[1];
}
