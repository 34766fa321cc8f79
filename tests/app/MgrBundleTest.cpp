/*
 * Runs MgrBundle's loading routines on small zip bundles written to a temporary folder that serves
 * as the bundle root. A Caller component starts each routine, the world is stepped a few frames,
 * and the test checks what the callback received and whether the bundle is still loaded. Callbacks
 * never run inside the starting call, so every result is read after stepping. A failed load shows
 * up as a logged error or as a callback that does not come, not as a callback with an empty asset.
 */
#include "app/MgrBundle.hpp"

#include <gtest/gtest.h>

#include "AppTestSupport.hpp"
#include "support/TestWorld.hpp"
#include "support/ZipWriter.hpp"

using engine::TestWorld;
using engine::ZipWriter;

namespace {

// Has no behaviour of its own. Routines need a live component to run on, and this is it.
class Caller : public engine::Component {};

struct BundleWorld {
    TestWorld world;
    engine::TempDir dir;
    MgrBundle* bundles;
    Caller* caller;
    BundleWorld() {
        RegisterTestApp();
        bundles = App::Bundle();
        // The trailing slash matters, since the tests build file names only and rely on the root
        // to end the folder part.
        bundles->SetBundleRoot("file://" + dir.path().string() + "/");
        caller = &world.Create("caller").AddComponent<Caller>();
    }
    // Writes the zip under the mapped name plus extension, which is where the manager looks for
    // it. A failed ASSERT leaves only this helper, so the calling test would go on and fail later
    // at its own checks.
    void Ship(const std::string& assetPath, ZipWriter zip) {
        ASSERT_TRUE(zip.Write(dir.path() / (MgrBundle::BundleNameFromPath(assetPath) + ".unity3d")));
    }
};

ZipWriter TextBundle(const std::string& file, const std::string& text) {
    ZipWriter zip;
    zip.Add(file + ".txt", text);
    return zip;
}

}  // namespace

// The path is percent-escaped and the percent signs are then dropped: "Prefabs/red car" becomes
// "Prefabs%2Fred%20car" and then "Prefabs2Fred20car". Letters, digits, dot, hyphen, tilde and
// underscore pass unchanged. Text outside ASCII is escaped byte by byte in UTF-8, so one Chinese
// character gives six hex digits.
TEST(MgrBundle, BundleNamesAreEscapedPathsWithoutPercentSigns) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {{"tractor_loop", "tractor_loop"},
                          {"Prefabs/red car", "Prefabs2Fred20car"},
                          {"100%", "10025"},
                          {"a.b-c~d", "a.b-c~d"},
                          {"蓝", "E8939D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string name = MgrBundle::BundleNameFromPath(c.path);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(name.find('%'), std::string::npos);
    }
}

TEST(MgrBundle, LoadAssetCallsBackWithTheAssetAndCanUnloadTheBundleAfterwards) {
    BundleWorld w;
    w.Ship("greeting", TextBundle("greeting", "hi"));
    std::string got;
    w.caller->StartRoutine(w.bundles->LoadAsset<engine::TextAsset>(
        "greeting", "greeting", [&](std::shared_ptr<engine::TextAsset> t) { got = t->text; }, false));
    // The routine has been started but has not delivered yet; the asset arrives during the frames
    // below.
    EXPECT_TRUE(got.empty());
    w.world.Step(3);
    EXPECT_EQ(got, "hi");
    EXPECT_TRUE(w.bundles->IsBundleLoaded("greeting"));

    // Emptied so that the second check cannot pass on the text left by the first load. This time
    // the last argument is true, and the bundle must be gone once the callback has run.
    got.clear();
    w.caller->StartRoutine(w.bundles->LoadAssetAsync<engine::TextAsset>(
        "greeting", "greeting", [&](std::shared_ptr<engine::TextAsset> t) { got = t->text; }, true));
    w.world.Step(3);
    EXPECT_EQ(got, "hi");
    EXPECT_FALSE(w.bundles->IsBundleLoaded("greeting"));
}

TEST(MgrBundle, AMissingBundleLogsOneErrorAndNeverCallsBack) {
    BundleWorld w;
    // Announced before the loads start. Both routines ask for the same absent bundle, and the
    // count at the end allows only one error between them.
    w.world.ExpectError("Cannot read bundle");
    int calls = 0;
    w.caller->StartRoutine(w.bundles->LoadAsset(
        "nothere", "nothere", [&](std::shared_ptr<engine::Asset>) { ++calls; }, true));
    w.caller->StartRoutine(w.bundles->LoadAssetAsync(
        "nothere", "nothere", [&](std::shared_ptr<engine::Asset>) { ++calls; }, true));
    w.world.Step(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w.world.errors().size(), 1u);
}

TEST(MgrBundle, AnAssetMissingFromALoadedBundleGivesNoCallback) {
    BundleWorld w;
    w.Ship("greeting", TextBundle("greeting", "hi"));
    int calls = 0;
    w.caller->StartRoutine(w.bundles->LoadAsset(
        "greeting", "other", [&](std::shared_ptr<engine::Asset>) { ++calls; }, false));
    // The bundle itself loads, only the asset is absent. The callback is skipped altogether, so
    // callers cannot count on it as a signal that the load is over. The false argument keeps the
    // bundle loaded even so.
    w.world.Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(w.bundles->IsBundleLoaded("greeting"));
}

TEST(MgrBundle, TwoLoadsOfOneBundleAtOnceBothFinishWithOneEntry) {
    BundleWorld w;
    w.Ship("greeting", TextBundle("greeting", "hi"));
    int calls = 0;
    for (int i = 0; i < 2; ++i)
        w.caller->StartRoutine(w.bundles->LoadAsset<engine::TextAsset>(
            "greeting", "greeting", [&](std::shared_ptr<engine::TextAsset> t) { calls += t->text == "hi"; },
            false));
    w.world.Step(3);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(w.bundles->IsBundleLoaded("greeting"));
    // This handle is kept so that the bundle can still be questioned after the manager has dropped
    // it from its table.
    auto first = w.bundles->GetBundle("greeting");
    w.bundles->UnloadAllBundles(true);
    EXPECT_FALSE(w.bundles->IsBundleLoaded("greeting"));
    EXPECT_FALSE(first->isLoaded());

    // Unloading a bundle that is not loaded touches none of the others.
    w.Ship("other", TextBundle("other", "there"));
    w.caller->StartRoutine(w.bundles->LoadBundle("other"));
    w.world.Step(3);
    ASSERT_TRUE(w.bundles->IsBundleLoaded("other"));
    w.bundles->UnloadBundle("greeting", false);
    EXPECT_TRUE(w.bundles->IsBundleLoaded("other"));
    EXPECT_TRUE(w.bundles->GetBundle("other")->isLoaded());
    EXPECT_FALSE(w.bundles->IsBundleLoaded("greeting"));
}

TEST(MgrBundle, CachedLoadsReadThroughTheDownloadCache) {
    BundleWorld w;
    w.Ship("greeting", TextBundle("greeting", "cached"));
    std::string got;
    w.caller->StartRoutine(w.bundles->LoadAssetAsyncCached<engine::TextAsset>(
        "greeting", "greeting", [&](std::shared_ptr<engine::TextAsset> t) { got = t->text; }, true));
    w.world.Step(4);
    EXPECT_EQ(got, "cached");
    // The bundle was unloaded after use because of the true argument, yet its download stays in
    // the cache.
    EXPECT_EQ(engine::AssetBundle::CachedCount(), 1u);
}
