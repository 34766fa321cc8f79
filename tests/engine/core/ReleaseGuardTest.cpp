#include <gtest/gtest.h>

#include "engine/Core.hpp"

using namespace engine;

namespace {
class Probe : public Component {
public:
    Routine Wait() { co_await NextFrame{}; }
};

// Errors logged while alive.
struct ErrorLog {
    std::vector<std::string> errors;
    int id = Log::Subscribe([this](LogLevel l, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    ~ErrorLog() { Log::Unsubscribe(id); }
};
}  // namespace

// Entry points called with no engine running: a debug build stops at the assert; an optimised build
// logs an error and returns safely instead of following a null pointer.
TEST(ReleaseGuards, EntryPointsWithoutAnEngineStopInDebugAndReturnSafelyOtherwise) {
    ASSERT_FALSE(Engine::Exists());
    SceneManager::RegisterScene("GuardScene", [](Scene&) {});
    Log::SetEcho(false);
    ErrorLog log;
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(SceneManager::LoadScene("GuardScene")), "no engine running");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(SceneManager::LoadSceneAsync("GuardScene"), nullptr), "no engine running");
    EXPECT_DEBUG_DEATH({ BuildBatch batch; }, "no engine running");
    {
        Scene orphan("orphan");
        GameObject& g = GameObject::Create("loose", &orphan);
        EXPECT_DEBUG_DEATH(
            {
                Probe& p = g.AddComponent<Probe>();
                p.Invoke("later", 1);
                EXPECT_FALSE(p.StartRoutine(p.Wait()));
                Destroy(p);
            },
            "no engine running");
        EXPECT_DEBUG_DEATH(Destroy(g), "no engine running");
    }
#ifdef NDEBUG
    ASSERT_GE(log.errors.size(), 7u);
    for (auto& e : log.errors)
        EXPECT_NE(e.find("no engine running"), std::string::npos) << e;
#endif
    Log::SetEcho(true);
}
