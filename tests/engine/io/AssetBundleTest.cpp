/*
 * Writes small zip archives to a temporary folder, opens them as asset bundles and checks what
 * they serve, how they fail and which files they leave on disk. SampleBundle and RegisterBox
 * belong together: the archive's manifest names a template that the code registers separately.
 * Asynchronous requests finish only as frames are stepped, so tests step the world themselves or
 * go through Wait. The last tests look at the private copy made for an open bundle and at the
 * cleanup of old copies on start.
 */
#include "engine/io/AssetBundle.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

#include "support/TestWorld.hpp"
#include "support/ZipWriter.hpp"

using engine::AssetBundle;
using engine::TestWorld;
using engine::ZipWriter;

namespace {

class Probe : public engine::Component {};

struct BundleFiles {
    engine::TempDir dir;
    std::string Write(const std::string& file, const ZipWriter& zip) {
        auto path = dir.path() / file;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // A failed write is reported and the path is still returned.
        EXPECT_TRUE(zip.Write(path));
        return path.string();
    }
};

ZipWriter SampleBundle() {
    ZipWriter zip;
    // The manifest maps the short name "box" to a registered template and lists the scene names.
    // Plain files such as notes.txt need no entry and are found without their extension.
    zip.Add("bundle.json", R"({"templates": {"box": "Prefabs/bundlebox"}, "scenes": ["bundlescene"]})");
    zip.Add("notes.txt", "hello from the bundle");
    return zip;
}

void RegisterBox() {
    // The key must match the manifest's value for "box" exactly, since the archive holds only the
    // name and the object is built by this function.
    engine::Templates::Register("Prefabs/bundlebox", [](engine::Scene& s) -> engine::GameObject& {
        auto& g = engine::GameObject::Create("bundlebox", &s);
        g.AddComponent<Probe>();
        return g;
    });
}

std::shared_ptr<engine::AssetBundleRequest> Wait(TestWorld& world,
                                                 std::shared_ptr<engine::AssetBundleRequest> r) {
    // Gives up after ten frames so that a stuck request fails a test instead of hanging it. The
    // request may therefore come back unfinished, and a finished one costs no frame.
    for (int i = 0; i < 10 && !r->isDone(); ++i)
        world.Step();
    return r;
}

}  // namespace

TEST(AssetBundle, OpensARealZipOnALaterFrameAndServesItsFilesTemplatesAndScenes) {
    TestWorld world;
    RegisterBox();
    BundleFiles files;
    const std::string path = files.Write("sample.unity3d", SampleBundle());

    auto request = AssetBundle::LoadFromFileAsync("file://" + path);
    EXPECT_FALSE(request->isDone());
    world.Step();
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->error().empty()) << request->error();
    auto bundle = request->assetBundle();
    ASSERT_NE(bundle, nullptr);

    auto text = bundle->LoadAsset<engine::TextAsset>("notes");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello from the bundle");
    EXPECT_EQ(bundle->LoadAsset<engine::TemplateAsset>("notes"), nullptr);  // wrong type
    auto box = bundle->LoadAsset<engine::TemplateAsset>("box");
    ASSERT_NE(box, nullptr);
    // The asset carries the registered template name, not the short name it was asked for.
    EXPECT_EQ(box->templateName(), "Prefabs/bundlebox");
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    EXPECT_TRUE(bundle->Contains("notes"));
    EXPECT_TRUE(bundle->Contains("box"));
    EXPECT_FALSE(bundle->Contains("missing"));
    EXPECT_TRUE(bundle->HasScene("bundlescene"));
    EXPECT_FALSE(bundle->HasScene("other"));

    // The bundle object outlives its unloading, so it can still be asked, but its lookups now
    // return null.
    bundle->Unload(false);
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("notes"), nullptr);
    EXPECT_EQ(text->text, "hello from the bundle");  // what was handed out stays valid
}

TEST(AssetBundle, ReportsUnreadableBundlesWithAnErrorText) {
    TestWorld world;
    BundleFiles files;
    const std::string notZip = (files.dir.path() / "broken.unity3d").string();
    { std::ofstream(notZip) << "this is not a zip archive"; }
    // A valid archive with a broken manifest, so opening the zip succeeds and the failure comes
    // from reading bundle.json.
    ZipWriter badManifest;
    badManifest.Add("bundle.json", "{not json");
    const std::string badJson = files.Write("badjson.unity3d", badManifest);

    struct Case {
        std::string location;
        std::string errorPart;
    };
    // One case for each stage that can fail: finding the file, opening it as a zip, reading its
    // manifest, and accepting the kind of location at all.
    const Case cases[] = {{"file://" + (files.dir.path() / "none.unity3d").string(), "no such file"},
                          {notZip, "Cannot open bundle"},
                          {badJson, "Bad bundle.json"},
                          {"http://example.invalid/x.unity3d", "only local files"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        auto r = Wait(world, AssetBundle::LoadFromFileAsync(c.location));
        ASSERT_TRUE(r->isDone());
        // A failed request still completes. It reports through a null bundle together with an
        // error text.
        EXPECT_EQ(r->assetBundle(), nullptr);
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    }
}

TEST(AssetBundle, TwoCopiesOfOneFileAreIndependent) {
    TestWorld world;
    BundleFiles files;
    const std::string path = files.Write("twice.unity3d", SampleBundle());
    auto a = Wait(world, AssetBundle::LoadFromFileAsync(path))->assetBundle();
    auto b = Wait(world, AssetBundle::LoadFromFileAsync(path))->assetBundle();
    ASSERT_TRUE(a && b);
    // Unloading the first copy, even with true, must not take the archive away from the second,
    // which reads its text only afterwards.
    a->Unload(true);
    auto text = b->LoadAsset<engine::TextAsset>("notes");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello from the bundle");
}

TEST(AssetBundle, TheDownloadCacheKeepsBytesUntilCleared) {
    TestWorld world;
    BundleFiles files;
    const std::string path = files.Write("cached.unity3d", SampleBundle());
    auto first = Wait(world, AssetBundle::LoadFromCacheOrDownload("file://" + path, 0));
    ASSERT_NE(first->assetBundle(), nullptr);
    EXPECT_EQ(AssetBundle::CachedCount(), 1u);
    // The open bundle is closed first, so the next load cannot lean on it.
    first->assetBundle()->Unload(false);

    // With the source file gone, the second load can succeed only from the cached bytes.
    std::filesystem::remove(path);
    auto again = Wait(world, AssetBundle::LoadFromCacheOrDownload("file://" + path, 0));
    ASSERT_NE(again->assetBundle(), nullptr) << again->error();
    again->assetBundle()->Unload(false);

    AssetBundle::ClearCache();
    EXPECT_EQ(AssetBundle::CachedCount(), 0u);
    // Neither the cache nor the file is left, so the same call now has to fail with a text.
    auto gone = Wait(world, AssetBundle::LoadFromCacheOrDownload("file://" + path, 0));
    EXPECT_EQ(gone->assetBundle(), nullptr);
    EXPECT_FALSE(gone->error().empty());
}

TEST(AssetBundle, AsyncAssetLoadsFinishOnALaterFrame) {
    TestWorld world;
    BundleFiles files;
    // The synchronous form returns the bundle itself, without a request or a stepped frame.
    auto bundle = AssetBundle::LoadFromFile(files.Write("async.unity3d", SampleBundle()));
    ASSERT_NE(bundle, nullptr);
    auto request = bundle->LoadAssetAsync<engine::TextAsset>("notes");
    auto missing = bundle->LoadAssetAsync("missing");
    EXPECT_FALSE(request->isDone());
    world.Step();
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->asset(), nullptr);
    // Done does not mean found: a missing name finishes like any other and leaves a null asset.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

namespace {
std::vector<std::filesystem::path> CopyFolders(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // With the error code, a missing cache folder gives an empty range instead of an exception, so
    // the result is simply empty.
    for (auto& e : std::filesystem::directory_iterator(dataDir / "cache", ec))
        if (e.path().filename().string().rfind("bundles-", 0) == 0) out.push_back(e.path());
    return out;
}
}  // namespace

// An open bundle's copy lives in an unguessable folder under the data folder's cache, not under a
// name made from the process id in the shared temporary folder.
TEST(AssetBundle, CopiesGoToAPrivateFolderUnderTheDataCache) {
    TestWorld world;
    BundleFiles files;
    auto bundle = AssetBundle::LoadFromFile(files.Write("copy.unity3d", SampleBundle()));
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() /
                                         ("farm-bundles-" + std::to_string(::getpid()))));
    const auto folders = CopyFolders(world.dataDir());
    ASSERT_EQ(folders.size(), 1u);
    // The X characters are a placeholder pattern that must have been replaced by a generated
    // suffix.
    EXPECT_NE(folders[0].filename().string(), "bundles-XXXXXX");
    // Masks out everything except the rights of other users, so owner and group bits do not affect
    // this check.
    EXPECT_EQ(std::filesystem::status(folders[0]).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    int archives = 0;
    // Only .zip files count, so other files in the folder, such as a lock file, do not disturb the
    // total.
    for (auto& e : std::filesystem::directory_iterator(folders[0]))
        archives += e.path().extension() == ".zip";
    EXPECT_EQ(archives, 1);
    bundle->Unload(false);
}

// A start removes the copy folders a crashed run left behind, and leaves alone the one a running game
// still holds.
TEST(AssetBundle, AStartCleansCopiesLeftByACrashedRun) {
    engine::TempDir data;
    // This folder gets no lock file, which marks it as abandoned; the other is locked below.
    const auto stale = data.path() / "cache" / "bundles-Ab3xQz";
    const auto live = data.path() / "cache" / "bundles-Lv9wPq";
    for (const auto& f : {stale, live}) {
        std::filesystem::create_directories(f);
        std::ofstream(f / "bundle-1.zip") << "old copy";
    }
    // A flock belongs to the open file description, so a separate open of the same file conflicts
    // even within one process. That lets this test play the other running game. The descriptor
    // must stay open until the world is gone, because closing it releases the lock.
    const int fd = ::open((live / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);  // a game that still runs
    {
        TestWorld::Options o;
        o.dataDir = data.path();
        // Constructing the world is the start under test. The data folder is prepared beforehand
        // and the results are checked without stepping a frame.
        TestWorld world(o);
        EXPECT_FALSE(std::filesystem::exists(stale));
        EXPECT_TRUE(std::filesystem::exists(live / "bundle-1.zip"));
    }
    ::close(fd);
}
