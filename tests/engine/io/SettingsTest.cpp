/*
 * Checks the settings store in memory and in the file behind it. Set calls change the memory at
 * once, and a frame step writes settings.json in the data folder if a value changed. Opening a
 * second TestWorld on the same folder stands for a restart, so the first world must end before the
 * next one begins. The last test covers the file helpers that the store's tests also use.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "support/TestWorld.hpp"

using namespace engine;

TEST(Settings, TypedKeysWithDefaultsAndDelete) {
    TestWorld w;
    EXPECT_FALSE(Settings::HasKey("FirstRun"));
    // A missing key gives back the caller's default and does not count as an error.
    EXPECT_EQ(Settings::GetString("FirstRun", "x"), "x");
    Settings::SetString("FirstRun", "false");
    Settings::SetInt("RateInterval", 3);
    Settings::SetFloat("Volume", 0.5f);
    EXPECT_EQ(Settings::GetString("FirstRun"), "false");
    EXPECT_EQ(Settings::GetInt("RateInterval"), 3);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Settings::GetInt("FirstRun", -1), -1);  // a string read as an int gives the default
    Settings::DeleteKey("RateInterval");
    EXPECT_FALSE(Settings::HasKey("RateInterval"));
}

TEST(Settings, ChangesReachTheFileAtTheEndOfTheFrameAndSurviveARestart) {
    // Declared outside the inner block so that the folder outlives the first world and the second
    // can read it.
    TempDir dir;
    {
        TestWorld::Options o;
        o.dataDir = dir.path();
        TestWorld w(o);
        Settings::SetString("scene1LandState", "Already");
        Settings::SetFloat("f", 1.0f);
        w.Step();
        // Read while the first world is still alive, so the step did the writing and not the
        // shutdown.
        auto text = Files::ReadAll(dir.path() / "settings.json");
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("Already"), std::string::npos);
    }
    TestWorld::Options o;
    o.dataDir = dir.path();
    TestWorld w(o);
    EXPECT_EQ(Settings::GetString("scene1LandState"), "Already");
    EXPECT_FLOAT_EQ(Settings::GetFloat("f", 0), 1.0f);
}

TEST(Settings, WritingTheSameValuesAgainTouchesNoFile) {
    TestWorld w;
    Settings::SetString("scene", "Farm");
    Settings::SetInt("coins", 7);
    Settings::SetFloat("volume", 0.25f);
    w.Step();
    const auto file = Settings::FilePath();
    // With the file gone, any write shows itself by bringing it back.
    ASSERT_TRUE(std::filesystem::remove(file));
    for (int frame = 0; frame < 3; ++frame) {  // game code that stores its state every frame
        Settings::SetString("scene", "Farm");
        Settings::SetInt("coins", 7);
        Settings::SetFloat("volume", 0.25f);
        w.Step();
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "an unchanged store was written again";
    Settings::SetInt("coins", 8);
    w.Step();
    EXPECT_TRUE(std::filesystem::exists(file));
    Settings::SetFloat("coins", 8.f);  // the same number as another type is a change
    EXPECT_FLOAT_EQ(Settings::GetFloat("coins", -1), 8.f);
}

TEST(Settings, AWriteInterruptedBeforeTheRenameLeavesTheOldContent) {
    TempDir dir;
    {
        TestWorld::Options o;
        o.dataDir = dir.path();
        TestWorld w(o);
        Settings::SetString("k", "old");
        w.Step();
        // From here a write stops before the temporary file takes the real name, so settings.json
        // keeps "old".
        Files::SimulateCrashBeforeRename(true);
        Settings::SetString("k", "new");
        w.Step();
        // The switch is static and would go on to break the writes of later tests.
        Files::SimulateCrashBeforeRename(false);
        // The "crash": the process dies here; throw away what is in memory.
        Settings::DeleteAll();
        // Opening again fills the store from the file. Without it the emptied store could be saved
        // over "old" when the world ends.
        Settings::Open(dir.path());
    }
    TestWorld::Options o;
    o.dataDir = dir.path();
    TestWorld w(o);
    EXPECT_EQ(Settings::GetString("k"), "old");
}

TEST(Settings, ADamagedFileIsSetAsideAndTheGameStartsWithDefaults) {
    TempDir dir;
    // The text breaks off inside a string, so it does not parse as JSON.
    ASSERT_TRUE(Files::WriteAtomic(dir.path() / "settings.json", "{\"FirstRun\": \"fal"));
    TestWorld::Options o;
    o.dataDir = dir.path();
    TestWorld w(o);
    EXPECT_TRUE(w.SawWarning("Settings file was damaged"));
    EXPECT_FALSE(Settings::HasKey("FirstRun"));
    EXPECT_TRUE(Files::Exists(dir.path() / "settings.json.damaged"));
    // Setting the damaged file aside must leave the usual name free for the next save.
    Settings::SetString("FirstRun", "false");
    w.Step();
    EXPECT_EQ(Settings::GetString("FirstRun"), "false");
    auto text = Files::ReadAll(dir.path() / "settings.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("FirstRun"), std::string::npos);
}

TEST(Files, AtomicWriteAndLines) {
    TempDir dir;
    auto p = dir.path() / "LandState.txt";
    // Mixed line ends on purpose: ReadLines drops both "\r\n" and "\n", and the final newline adds
    // no empty fourth line.
    ASSERT_TRUE(Files::WriteAtomic(p, "Waste\r\nAlready\nPesticide\n"));
    EXPECT_EQ(Files::ReadLines(p), (std::vector<std::string>{"Waste", "Already", "Pesticide"}));
    EXPECT_FALSE(Files::Exists(dir.path() / "LandState.txt.tmp"));
    EXPECT_FALSE(Files::ReadAll(dir.path() / "missing"));
    // Neither folder exists yet, so the missing parent has to be made too.
    EXPECT_TRUE(Files::MakeFolders(dir.path() / "AD" / "Texture"));
}
