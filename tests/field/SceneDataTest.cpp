/*
 * Checks the per-field record of land name, seed name and land state, which reads and writes the
 * engine's settings store and falls back to a default for each field. The setters write to the
 * store, so separate records and later runs see the same values. The remaining tests cover unknown
 * state words, field numbers out of range, and the lookups that turn a short name into a template
 * path.
 */
#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/io/Settings.hpp"
#include "field/SceneData.hpp"
#include "support/TestWorld.hpp"

using engine::Settings;

namespace {

// Keys are written out because their case varies and cannot be built from the field number: field
// 1 uses Scene1SeedName, field 2 scene2seedname.
struct FieldDefaults {
    int field;
    const char* landNameKey;
    const char* seedNameKey;
    const char* landStateKey;
    const char* landName;
    const char* seedName;
    const char* landState;
};

// The spelling of the state words matters too: field 3 defaults to lower-case harvest, while
// HARVEST is rejected further down.
const FieldDefaults kFields[] = {
    {1, "Scene1LandName", "Scene1SeedName", "scene1LandState", "OrangeSoilLand1", "Corn", "Waste"},
    {2, "Scene2LandName", "scene2seedname", "scene2LandState", "OrangeSoilLand2", "Soybean", "Pesticide"},
    {3, "Scene3LandName", "scene3seedname", "scene3LandState", "OrangeSoilLand3", "Sunflower", "harvest"},
    {4, "Scene4LandName", "scene4seedname", "scene4LandState", "OrangeSoilLand4", "Corn", "Already"},
};

}  // namespace

TEST(SceneData, NothingStoredReadsTheDefaultsOfEachField) {
    engine::TestWorld world;
    auto& data = world.Create("Main Camera").AddComponent<SceneData>();
    for (const auto& f : kFields) {
        SCOPED_TRACE(f.field);
        EXPECT_EQ(data.GetLandName(f.field), f.landName);
        EXPECT_EQ(data.GetSeedName(f.field), f.seedName);
        EXPECT_EQ(data.GetLandState(f.field), f.landState);
        EXPECT_FALSE(Settings::HasKey(f.landStateKey)) << "reading must not store";
    }
    // The getters named for one field must agree with the numbered ones.
    EXPECT_EQ(data.GetScene3LandState(), "harvest");
    EXPECT_EQ(data.GetScene2SeedName(), "Soybean");
}

TEST(SceneData, SettersStoreUnderTheExactlySpeltKeys) {
    engine::TestWorld world;
    auto& data = world.Create().AddComponent<SceneData>();
    for (const auto& f : kFields) {
        SCOPED_TRACE(f.field);
        data.SetLandName(f.field, "BlueSoilLand");
        data.SetSeedName(f.field, "Wheat");
        data.SetLandState(f.field, "Already");
        EXPECT_EQ(Settings::GetString(f.landNameKey), "BlueSoilLand");
        EXPECT_EQ(Settings::GetString(f.seedNameKey), "Wheat");
        EXPECT_EQ(Settings::GetString(f.landStateKey), "Already");
    }
    // A second record (another scene) reads what the first stored.
    auto& other = world.Create().AddComponent<SceneData>();
    // This record was never written to, so its values can only come from the shared store.
    EXPECT_EQ(other.GetScene2LandName(), "BlueSoilLand");
    EXPECT_EQ(other.GetScene4SeedName(), "Wheat");
    EXPECT_EQ(other.GetScene1LandState(), "Already");
}

TEST(SceneData, StoredValuesSurviveARestart) {
    // Declared outside the inner block so that the directory outlives the first world, which is
    // gone before the second opens the same data.
    engine::TempDir dir;
    {
        engine::TestWorld world({.dataDir = dir.path()});
        world.Create().AddComponent<SceneData>().SetScene1LandState("Already");
        world.Step();
    }
    engine::TestWorld world({.dataDir = dir.path()});
    EXPECT_EQ(world.Create().AddComponent<SceneData>().GetScene1LandState(), "Already");
}

TEST(SceneData, AnUnknownLandStateWordReadsAsWaste) {
    engine::TestWorld world;
    auto& data = world.Create().AddComponent<SceneData>();
    // Words are matched exactly: wrong case, a word outside the set and a leading space each fail.
    // Field 3 suits the check because its default is harvest, so Waste cannot be mistaken for the
    // default.
    for (const char* word : {"waste", "HARVEST", "Sown", " Waste"}) {
        SCOPED_TRACE(word);
        Settings::SetString("scene3LandState", word);
        EXPECT_EQ(data.GetScene3LandState(), "Waste");
    }
    // The current value is replaced too: with the key gone it still reads as waste, not harvest.
    Settings::DeleteKey("scene3LandState");
    EXPECT_EQ(data.GetScene3LandState(), "Waste");
}

TEST(SceneData, FieldsOutsideOneToFourReadEmptyAndStoreNothing) {
    engine::TestWorld world;
    auto& data = world.Create().AddComponent<SceneData>();
    // 0 and 5 are the nearest numbers on either side of the valid range, so an off-by-one in the
    // bounds check would show here.
    data.SetLandState(0, "Already");
    data.SetLandState(5, "Already");
    EXPECT_EQ(data.GetLandState(0), "");
    EXPECT_EQ(data.GetLandState(5), "");
    EXPECT_FALSE(Settings::HasKey("scene0LandState"));
    EXPECT_FALSE(Settings::HasKey("scene5LandState"));
}

TEST(SceneData, LookupsKeepTheLastEntryOfTheName) {
    engine::TestWorld world;
    auto& data = world.Create().AddComponent<SceneData>();
    // Only the part after the last slash is compared. Soil/RedSoil and Soil2/RedSoil both match
    // RedSoil, and the later entry wins.
    data.Soil = {"Soil/RedSoil", "Soil/BlueSoil", "Soil2/RedSoil"};
    data.UnderLandTool = {"Items/Coin", "Items/Key"};
    data.SecondToolGetSeeds = {"Produce/Corn"};
    EXPECT_EQ(data.FindSoil("RedSoil"), "Soil2/RedSoil");
    EXPECT_EQ(data.FindSoil("BlueSoil"), "Soil/BlueSoil");
    EXPECT_EQ(data.FindSoil("Red"), "") << "names compare whole";
    EXPECT_EQ(data.FindUnderLandTool("Key"), "Items/Key");
    EXPECT_EQ(data.FindSecondToolGetSeed("Wheat"), "");
}

TEST(SceneData, GrowSeedFollowsTheSeedOfTheCurrentLine) {
    engine::TestWorld world;
    auto& data = world.Create().AddComponent<SceneData>();
    data.GrowSeed = {"Seed/Corn", "Seed/Sunflower", "Seed/Soybean"};
    data.currentLine = 3;
    EXPECT_EQ(data.GetGrowSeed(), "Seed/Sunflower");
    data.SetScene3SeedName("Soybean");
    EXPECT_EQ(data.GetGrowSeed(), "Seed/Soybean");
    // No field 7 exists, so there is no seed name to match and the result is empty.
    data.currentLine = 7;
    EXPECT_EQ(data.GetGrowSeed(), "");
}
