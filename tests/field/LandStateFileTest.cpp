/*
 * Checks the text file that keeps one land state per line for four fields. A camera component
 * reads, writes or advances the line given by its LineNUmber, and the whole file is then compared,
 * so damage to a neighbouring line shows too. Each case has its own world and data folder content.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "engine/Core.hpp"
#include "engine/io/Files.hpp"
#include "field/CamereaTest.hpp"
#include "support/TestWorld.hpp"

namespace {

std::filesystem::path FilePath(const engine::TestWorld& w) {
    return w.dataDir() / "LandState.txt";
}

CamereaTest& Camera(engine::TestWorld& w, int line) {
    engine::BuildBatch batch;
    auto& cam = w.Create("Main Camera").AddComponent<CamereaTest>();
    cam.LineNUmber = line;
    return cam;
}

}  // namespace

TEST(LandStateFile, AMissingFileIsCreatedWithFourWasteLines) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& cam = Camera(world, 2);
    // Reading has a side effect here: it creates the missing file that the next check reads.
    EXPECT_EQ(cam.ReadLandStateFile(), "Waste");
    EXPECT_EQ(engine::Files::ReadLines(FilePath(world)),
              (std::vector<std::string>{"Waste", "Waste", "Waste", "Waste"}));
}

TEST(LandStateFile, AdvanceGoesRoundTheLandCycleOnItsOwnLine) {
    struct Case {
        const char* before;
        const char* after;
    };
    // The first four cases go once round the cycle. An unknown word and an empty line both restart
    // it at "Waste".
    const Case cases[] = {
        {"Waste", "Already"}, {"Already", "Pesticide"}, {"Pesticide", "harvest"},
        {"harvest", "Waste"}, {"Sown", "Waste"},        {"", "Waste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        engine::TestWorld world(fieldtest::WithContent());
        engine::Files::WriteAtomic(FilePath(world),
                                   std::string("Already\nAlready\n") + c.before + "\nharvest");
        Camera(world, 3).AdvanceLandStateInFile();
        EXPECT_EQ(engine::Files::ReadLines(FilePath(world)),
                  (std::vector<std::string>{"Already", "Already", c.after, "harvest"}));
    }
}

TEST(LandStateFile, AShortFileIsPaddedInsteadOfReadPastItsEnd) {
    engine::TestWorld world(fieldtest::WithContent());
    engine::Files::WriteAtomic(FilePath(world), "harvest");
    auto& cam = Camera(world, 4);
    EXPECT_EQ(cam.ReadLandStateFile(), "Waste");
    cam.WriteLandStateFile("Pesticide");
    EXPECT_EQ(engine::Files::ReadLines(FilePath(world)),
              (std::vector<std::string>{"harvest", "Waste", "Waste", "Pesticide"}));
}

TEST(LandStateFile, LineZeroReadsWasteAndWritesNothing) {
    engine::TestWorld world(fieldtest::WithContent());
    // No line holds "Waste", so the value read below can only be the default. Lines count from 1,
    // and 0 names none.
    engine::Files::WriteAtomic(FilePath(world), "Already\nAlready\nAlready\nAlready");
    auto& cam = Camera(world, 0);
    EXPECT_EQ(cam.ReadLandStateFile(), "Waste");
    cam.WriteLandStateFile("harvest");
    cam.AdvanceLandStateInFile();
    EXPECT_EQ(engine::Files::ReadLines(FilePath(world)),
              (std::vector<std::string>{"Already", "Already", "Already", "Already"}));
}
