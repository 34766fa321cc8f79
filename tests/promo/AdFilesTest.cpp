/*
 * Checks the two tests a downloaded ad picture has to pass: its server name must turn into a plain
 * cache file name, and its bytes must be a small PNG or JPEG that matches that name. Both are
 * driven by tables, with each limit tried on both sides.
 */
#include "promo/AdFiles.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "PictureBytes.hpp"

namespace {

TEST(AdFiles, ServerNamesMapToCacheNamesOrAreRefused) {
    struct Case {
        std::string server;
        std::optional<std::string> cache;
    };
    // A query is cut out wherever the extension stands: "btn?t=3.png" loses "?t=3" and becomes
    // "btn.png". Path separators, percent signs, spaces and upper-case extensions refuse the whole
    // name instead of being repaired, and the part before the extension may have 64 characters but
    // not 65.
    const Case cases[] = {
        {"btn.png", "btn.png"},
        {"btn.png?t=3", "btn.png"},
        {"btn?t=3.png", "btn.png"},
        {"Poster_2-b.jpg?t=20240101", "Poster_2-b.jpg"},
        {"../../LandState.txt?t=1", std::nullopt},
        {"..%2F..%2Fsettings.png", std::nullopt},
        {"../x.png", std::nullopt},
        {"a/b.png", std::nullopt},
        {"/etc/x.png", std::nullopt},
        {"x.svg", std::nullopt},
        {"x.PNG", std::nullopt},
        {"x.png.exe", std::nullopt},
        {"", std::nullopt},
        {".png", std::nullopt},
        {"..png", std::nullopt},
        {std::string(64, 'a') + ".png", std::string(64, 'a') + ".png"},
        {std::string(65, 'a') + ".png", std::nullopt},
        {"a.png?t=1|b.png", std::nullopt},
        {"a.png?t=1/../x", std::nullopt},
        {"a b.png", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(promo::CacheFileName(c.server), c.cache);
    }
    // A name with nothing before the extension stands for no picture at all; CacheFileName refuses
    // these same two names.
    EXPECT_TRUE(promo::IsNoPicture(".png"));
    EXPECT_TRUE(promo::IsNoPicture(""));
    EXPECT_FALSE(promo::IsNoPicture("a.png"));
}

TEST(AdFiles, OnlySmallPngAndJpegPicturesOfTheirOwnTypeAreKept) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        bool kept;
    };
    // A side of 2048 is allowed, but the byte limit itself is not: kMaxPictureBytes fails and one
    // byte less passes. Cut to 20 bytes, a PNG still has its width but not its height.
    const Case cases[] = {
        {"png", PngBytes(300, 200), "a.png", true},
        {"png at the side limit", PngBytes(2048, 2048), "a.png", true},
        {"png too wide", PngBytes(2049, 10), "a.png", false},
        {"png header of a huge picture", PngBytes(12000, 12000), "a.png", false},
        {"png of zero size", PngBytes(0, 10), "a.png", false},
        {"png named jpg", PngBytes(10, 10), "a.jpg", false},
        {"jpeg", JpegBytes(640, 480), "a.jpg", true},
        {"jpeg too tall", JpegBytes(100, 4096), "a.jpg", false},
        {"jpeg named png", JpegBytes(10, 10), "a.png", false},
        {"truncated png", PngBytes(10, 10).substr(0, 20), "a.png", false},
        {"truncated jpeg", JpegBytes(10, 10).substr(0, 24), "a.jpg", false},
        {"an html error page", "<html><body>502 Bad Gateway</body></html>", "a.png", false},
        {"svg", "<svg xmlns='http://www.w3.org/2000/svg'/>", "a.png", false},
        {"empty", "", "a.png", false},
        {"a megabyte", PngBytes(10, 10, promo::kMaxPictureBytes), "a.png", false},
        {"just under a megabyte", PngBytes(10, 10, promo::kMaxPictureBytes - 1), "a.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(promo::IsAcceptablePicture(c.bytes, c.name), c.kept);
    }
}

}  // namespace
