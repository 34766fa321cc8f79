#include <gtest/gtest.h>

#include "content/Register.hpp"
#include "engine/io/Files.hpp"
#include "support/RunMain.hpp"
#include "support/TestWorld.hpp"

// The built game on a machine whose data folder cannot be made (it lies under a plain file): the
// recorded road plays for 60 s headless, the problem is said once, and the run ends well.
TEST(UnwritableDataRoad, SixtySecondsWithOneWarningAndStatusZero) {
    engine::TempDir dir;
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.path() / "plain-file", "x"));
    const auto road = std::filesystem::path(FARM_SOURCE_DIR) / "tests/road/data/full_road.input";
    const auto r = engine::RunMain({"--headless", "--seconds", "60", "--input", road.string(), "--data-dir",
                                    (dir.path() / "plain-file" / "data").string()},
                                   {.registerContent = RegisterContent, .firstScene = kFirstScene});
    EXPECT_EQ(r.status, 0);
    int warnings = 0, errors = 0;
    std::size_t at = 0;
    while ((at = r.err.find("warning: ", at)) != std::string::npos)
        ++warnings, ++at;
    at = 0;
    while ((at = r.err.find("error: ", at)) != std::string::npos)
        ++errors, ++at;
    EXPECT_EQ(warnings, 1) << r.err;
    EXPECT_EQ(errors, 0) << r.err;
    EXPECT_NE(r.err.find("Cannot make the data folder"), std::string::npos) << r.err;
}
