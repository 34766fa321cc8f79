/*
 * Logs three events and reads the file back from the world's data folder, checking that each one
 * takes a line of JSON with its name, parameters, frame and time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/Files.hpp"
#include "engine/platform/Analytics.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

TEST(AnalyticsTest, AppendsOneJsonLinePerEvent) {
    TestWorld world;
    world.Step(3);
    Analytics::LogEvent("land_start", {{"land", "2"}, {"plane", "duster"}});
    // The quotes and the line break have to be escaped; a raw break would split the event and
    // spoil the count of three lines.
    Analytics::LogEvent("odd \"name\"\nwith a break");
    Analytics::LogEvent("quit");

    auto lines = Files::ReadLines(world.dataDir() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "land_start");
    EXPECT_EQ(first["params"], (nlohmann::json{{"land", "2"}, {"plane", "duster"}}));
    EXPECT_EQ(first["frame"], 3);
    EXPECT_GT(first["time"].get<double>(), 1.6e9);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "odd \"name\"\nwith a break");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"], nlohmann::json::object());
}

}  // namespace
}  // namespace engine
