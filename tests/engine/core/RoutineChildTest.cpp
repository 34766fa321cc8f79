/*
 * A parent routine awaits a child that finishes without suspending, and a shared log and run
 * counter show how often each part ran.
 */
#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

class Host : public Component {};

Routine Immediate(int* runs) {
    ++*runs;
    co_return;
}

Routine Parent(std::vector<std::string>* log, int* childRuns) {
    log->push_back("before");
    co_await Immediate(childRuns);
    log->push_back("after");
    co_await Seconds{0.1f};
    log->push_back("later");
}

}  // namespace

// A child routine that ends without ever waiting hands back to its parent exactly once.
TEST(RoutineChild, AChildThatEndsAtOnceResumesItsParentOnce) {
    TestWorld world;
    Host& host = world.Create("host").AddComponent<Host>();
    std::vector<std::string> log;
    int childRuns = 0;
    // Starting runs the parent at once, through the child and up to the timed wait, so "after" is
    // logged before any step.
    host.StartRoutine(Parent(&log, &childRuns));
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(childRuns, 1);
    world.StepSeconds(0.3f);
    // A second resume would show up here as a repeated entry.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after", "later"}));
    EXPECT_FALSE(host.IsRoutineRunning(""));
}

}  // namespace engine
