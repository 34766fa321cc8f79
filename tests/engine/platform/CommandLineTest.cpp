/*
 * Runs the program's entry with made-up argument lists and a one-scene game, then checks the exit
 * status and the captured output. A table sets refused input (status 2, one line on stderr) beside
 * good runs (status 0, silent stderr). Two more tests cover the help text and an asset root that
 * cannot be opened, which ends with status 1.
 */
#include <gtest/gtest.h>
#include <cstdlib>

#include "engine/Core.hpp"
#include "engine/io/Files.hpp"
#include "engine/platform/Application.hpp"
#include "support/RunMain.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

// The scene's builder does nothing, so the outcome rests on the arguments and the engine's
// start-up, not on game content.
MainOutcome Main(std::vector<std::string> args) {
    GameConfig game{.registerContent = [] { SceneManager::RegisterScene("Empty", [](Scene&) {}); },
                    .firstScene = "Empty"};
    return RunMain(std::move(args), game);
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* errText;  // in the one line on stderr; empty: stderr stays empty
};

}  // namespace

TEST(CommandLineRun, BadInputExitsWithStatusTwoAndOneClearLine) {
    TempDir dir;
    const auto garbage = dir.path() / "garbage.input";
    ASSERT_TRUE(Files::WriteAtomic(garbage, "1.0 down 10 20\n\x01\x02 what is this\n"));
    const auto replay = dir.path() / "ok.input";
    ASSERT_TRUE(Files::WriteAtomic(replay, "0.01 down 10 20\n0.02 up 10 20\n"));
    const std::string data = (dir.path() / "data").string();
    const Case cases[] = {
        {"missing replay",
         {"--headless", "--input", (dir.path() / "missing.file").string()},
         2,
         "cannot replay"},
        {"garbage replay", {"--headless", "--input", garbage.string()}, 2, "line 2"},
        {"replay is a folder", {"--headless", "--input", dir.path().string()}, 2, "cannot replay"},
        {"empty scene", {"--headless", "--scene", ""}, 2, "scene name"},
        {"endless seconds", {"--headless", "--seconds", "inf"}, 2, "--seconds"},
        {"not a number of seconds", {"--headless", "--seconds", "nan"}, 2, "--seconds"},
        {"huge seconds", {"--headless", "--seconds", "1e30"}, 2, "--seconds"},
        {"negative seconds", {"--headless", "--seconds", "-1"}, 2, "--seconds"},
        {"negative seed", {"--headless", "--seed", "-5"}, 2, "--seed"},
        {"seed too large", {"--headless", "--seed", "99999999999999999999999"}, 2, "--seed"},
        {"zero shot interval", {"--headless", "--shot-every", "0"}, 2, "--shot-every"},
        {"missing value", {"--headless", "--seconds"}, 2, "--seconds"},
        {"unknown flag", {"--wat"}, 2, "--wat"},
        {"a good run",
         {"--headless", "--seconds", "0.1", "--data-dir", data, "--input", replay.string()},
         0,
         ""},
        {"a good run with a seed",
         {"--headless", "--seconds=0.05", "--seed", "7", "--data-dir", data},
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MainOutcome r = Main(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // An empty errText marks a good run. Searching for an empty string would succeed at
        // position 0 and prove nothing, so stderr is compared as a whole instead.
        if (*c.errText) {
            EXPECT_EQ(CountLines(r.err), 1) << r.err;
            EXPECT_NE(r.err.find(c.errText), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST(CommandLineRun, HelpListsEveryFlagAndExitsZero) {
    const MainOutcome r = Main({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* flag : {"--help", "--headless", "--seconds", "--input", "--shots", "--shot-every",
                             "--data-dir", "--seed", "--scene", "--model"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(CommandLineRun, AnAssetRootThatCannotBeMountedStopsTheRunWithOneLine) {
    TempDir dir;
    ::setenv("FARM_ASSETS_DIR", (dir.path() / "no-assets-here").c_str(), 1);
    // The variable belongs to the whole process, so it is cleared right after this run, before a
    // later test can see it.
    const MainOutcome r =
        Main({"--headless", "--seconds", "1", "--data-dir", (dir.path() / "data").string()});
    ::unsetenv("FARM_ASSETS_DIR");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open the game's assets"), std::string::npos) << r.err;
    // Start-up has to end at the mount error; a run that went on without assets could add
    // complaints about pictures.
    EXPECT_EQ(r.err.find("Missing picture"), std::string::npos) << r.err;
}

}  // namespace engine
