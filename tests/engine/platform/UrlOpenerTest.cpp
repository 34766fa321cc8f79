/*
 * Checks which links UrlOpener passes to its handler and which it refuses with a warning. The
 * fixture's handler stores each URL in a list and reports success, so nothing is opened. The last
 * test uses no handler of its own and reads the opener's record instead.
 */
#include <gtest/gtest.h>

#include "engine/platform/UrlOpener.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        UrlOpener::RecordOnly();  // a test program never hands a link to the system
        // Added schemes outlast a test; without the reset, market links could pass in the refusal
        // test when it runs later.
        UrlOpener::ResetSchemes();
    }
    TestWorld world;
    std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, RefusesUnsafeAndRelativeLinks) {
    const char* refused[] = {
        "",
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "file:///etc/passwd",
        "data:text/html,<b>hi</b>",
        "/privacy.html",
        "privacy.html",
        "//example.com/privacy",
        "https://",
        "https:///privacy",
        "http:example.com",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\njavascript:x",
        "market://details?id=com.farm",
    };
    for (const char* url : refused) {
        // Taken anew for each link, so that every refusal has to add exactly one warning.
        const auto warned = world.warnings().size();
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
        ASSERT_EQ(world.warnings().size(), warned + 1) << url;
        EXPECT_NE(world.warnings().back().find("Refused to open link"), std::string::npos);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(UrlOpenerTest, OpensWebLinksAndAddedStoreSchemes) {
    EXPECT_TRUE(UrlOpener::Open("https://example.com/privacy?lang=en"));
    EXPECT_TRUE(UrlOpener::Open("HTTP://Example.com"));
    UrlOpener::AllowScheme("market");
    EXPECT_TRUE(UrlOpener::Open("market://details?id=com.farm"));
    // Allowing a scheme is not enough: a link with nothing after the colon is still refused.
    EXPECT_FALSE(UrlOpener::Open("market:"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy?lang=en", "HTTP://Example.com",
                                                "market://details?id=com.farm"}));
}

TEST_F(UrlOpenerTest, ScriptAndFileSchemesCannotBeAllowed) {
    UrlOpener::AllowScheme("javascript");
    // The capital letter checks that File is not accepted as something other than file.
    UrlOpener::AllowScheme("File");
    EXPECT_FALSE(UrlOpener::Open("javascript:alert(1)"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(opened.empty());
}

}  // namespace

TEST(UrlOpenerRecorder, WithoutAWindowLinksAreLoggedAndKeptNotOpened) {
    TestWorld world;
    EXPECT_TRUE(UrlOpener::recorded().empty()) << "each boot starts a new record";
    EXPECT_TRUE(UrlOpener::Open("https://farm.example.org/privacy"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    // The refused file link leaves no entry in the record.
    ASSERT_EQ(UrlOpener::recorded().size(), 1u);
    EXPECT_EQ(UrlOpener::recorded()[0], "https://farm.example.org/privacy");
}

}  // namespace engine
