#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace engine {

// Scenes load by their index in the build order; an index outside it is an error and loads nothing.
TEST(BuildOrder, LoadsByIndex) {
    TestWorld w;
    for (const char* n : {"order a", "order b", "order c"})
        SceneManager::RegisterScene(n, [](Scene&) {});
    const auto saved = SceneManager::buildOrder();
    SceneManager::SetBuildOrder({"order a", "order b", "order c"});
    EXPECT_EQ(SceneManager::BuildIndexOf("order c"), 2);
    EXPECT_EQ(SceneManager::BuildIndexOf("Test"), -1);
    for (int i : {2, 0, 1}) {
        ASSERT_TRUE(SceneManager::LoadScene(i));
        w.Step();
        EXPECT_EQ(SceneManager::activeSceneName(), SceneManager::buildOrder()[static_cast<std::size_t>(i)]);
    }
    w.ExpectError("No scene at build index");
    EXPECT_FALSE(SceneManager::LoadScene(3));
    EXPECT_FALSE(SceneManager::LoadScene(-1));
    w.Step();
    EXPECT_EQ(SceneManager::activeSceneName(), "order b");
    SceneManager::SetBuildOrder(saved);
}

}  // namespace engine
