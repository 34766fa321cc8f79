/*
 * Checks how addresses are taken apart, how a file path becomes an address, and which links may be
 * opened. SplitUrl yields scheme, host and decoded path, or nothing and a reason. FileUrl must be
 * its inverse for paths, and UrlOpener must not accept an address that SplitUrl refuses.
 */
#include <gtest/gtest.h>

#include "engine/io/Url.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

// One row of the table. Refused rows stop after ok, because the loop moves on before it compares
// the parts.
struct Split {
    const char* url;
    bool ok;
    const char* scheme = "";
    const char* host = "";
    const char* path = "";
};

TEST(Url, SplitsAddressesAndDecodesTheirPaths) {
    const Split cases[] = {
        {"https://example.com/a%20b/c%C3%A9?x=1%202", true, "https", "example.com", "/a b/c\xC3\xA9"},
        {"HTTP://Example.com", true, "http", "Example.com", "/"},
        {"file:///srv/game/Streaming%20Assets/level1", true, "file", "", "/srv/game/Streaming Assets/level1"},
        {"file://localhost/srv/x", true, "file", "", "/srv/x"},
        {"market://details?id=com.farm", true, "market", "details", "/"},
        {"/etc/hostname", false},
        {"relative/file.txt", false},
        {"file:relative", false},
        {"file:/srv/x", false},
        {"file://otherhost/srv/x", false},
        {"file:///srv/a%00b", false},
        {"https://", false},
        {"https:///privacy", false},
        {"http:example.com", false},
        {"javascript:alert(1)", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nx", false},
        {"", false},
    };
    for (const Split& c : cases) {
        SCOPED_TRACE(c.url);
        std::string why;
        auto p = SplitUrl(c.url, &why);
        // Must be an ASSERT, since the parts below are read through p.
        ASSERT_EQ(p.has_value(), c.ok) << why;
        if (!p) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(p->scheme, c.scheme);
        EXPECT_EQ(p->host, c.host);
        EXPECT_EQ(p->path, c.path);
    }
}

TEST(Url, AFileAddressOfAPathSplitsBackToThatPath) {
    // Left as they are, '#' and '?' would end the path early, '%' would start an escape and a
    // space would be refused, so FileUrl has to encode them.
    for (const char* path : {"/tmp/plain", "/tmp/with space/and%percent", "/tmp/caf\xC3\xA9#hash?q"}) {
        SCOPED_TRACE(path);
        auto p = SplitUrl(FileUrl(path));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->scheme, "file");
        EXPECT_EQ(p->path, path);
    }
}

// The link opener refuses what the splitter refuses, and opens what it accepts with an allowed scheme.
TEST(Url, TheLinkOpenerAgreesWithTheSplitter) {
    TestWorld world;
    for (const char* url : {"https://example.com/x", "https:///privacy", "file:///etc/passwd",
                            "/etc/hostname", "https://example.com/a b", "http://example.org/?q=1"}) {
        SCOPED_TRACE(url);
        const bool split = SplitUrl(url).has_value();
        const bool web = split && SplitUrl(url)->scheme.rfind("http", 0) == 0;
        EXPECT_EQ(UrlOpener::IsAllowed(url), web);
    }
}

}  // namespace
}  // namespace engine
