/*
 * Exercises asset lookup and its cache, plus the command-line parser. Files are found under the
 * mounted folder by a path without extension and by asset type, templates by their registered
 * name, and made assets by type and name through a factory that runs on a cache miss. The mount
 * and the cache are reached through static calls, so the test that moves the mount puts it back,
 * and the budget test drops unused assets before it counts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Resources.hpp"
#include "engine/platform/Application.hpp"
#include "support/TestWorld.hpp"

using namespace engine;

TEST(Resources, LoadsByExtensionlessPathAndGivesNullWhenMissingOrWrongType) {
    TempDir root;
    std::filesystem::create_directories(root.path() / "Jsons");
    std::ofstream(root.path() / "Jsons" / "config.json") << "{\"a\":1}";
    TestWorld w;
    ASSERT_TRUE(Resources::Mount(root.path()));
    auto t = Resources::Load<TextAsset>("Jsons/config");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "{\"a\":1}");
    EXPECT_EQ(t->path(), "Jsons/config");
    EXPECT_FALSE(Resources::Load<TextAsset>("Jsons/missing"));
    EXPECT_FALSE(Resources::Load<TemplateAsset>("Jsons/config"));  // a text file is no template
    // Cached while held, forgotten once nobody holds it.
    EXPECT_EQ(Resources::Load<TextAsset>("Jsons/config"), t);
    // The local pointer must go first, since an asset somebody holds stays cached.
    t.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 0u);
    Resources::Mount(Application::assetsPath());
}

TEST(Resources, TemplatesLoadByRegisteredName) {
    TestWorld w;
    Templates::Register("App", [](Scene& s) -> GameObject& { return GameObject::Create("App", &s); });
    auto a = Resources::Load("App");
    // Load without a type returns the base asset pointer, so the cast is what proves that a
    // template came back.
    auto t = std::dynamic_pointer_cast<TemplateAsset>(a);
    ASSERT_TRUE(t);
    auto* g = t->Instantiate();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "App(Clone)");
}

TEST(CommandLine, ParsesTheDocumentedFlags) {
    auto cl = CommandLine::Parse({"--headless", "--seconds", "12.5", "--shots", "out", "--shot-every", "2",
                                  "--data-dir", "/tmp/d", "--seed", "42", "--scene", "car01", "--input",
                                  "t.txt", "--model", "debug"});
    EXPECT_TRUE(cl.errors.empty());
    EXPECT_TRUE(cl.headless);
    EXPECT_FLOAT_EQ(*cl.seconds, 12.5f);
    EXPECT_EQ(cl.shots, "out");
    EXPECT_FLOAT_EQ(cl.shotEvery, 2.f);
    EXPECT_EQ(cl.dataDir, "/tmp/d");
    EXPECT_EQ(*cl.seed, 42u);
    EXPECT_EQ(cl.scene, "car01");
    EXPECT_EQ(cl.input, "t.txt");
    EXPECT_EQ(cl.model, "debug");
    // A missing value, text where a number belongs, an unknown flag and a zero interval must each
    // leave an entry in errors. Parse reports through that list and still returns.
    struct Bad {
        std::vector<std::string> args;
    } bad[] = {
        {{"--seconds"}}, {{"--seconds", "abc"}}, {{"--wat"}}, {{"--shot-every", "0"}}, {{"--seed", "x"}}};
    for (auto& b : bad)
        EXPECT_FALSE(CommandLine::Parse(b.args).errors.empty()) << b.args[0];
}

namespace {
// An asset that asks to be kept for a while after its last user, like a decoded sound.
struct Dear : Asset {
    std::size_t bytes = 0;
    int serial = 0;  // which making it came from (a new one may take a dropped one's address)
    std::size_t unusedKeepBytes() const override { return bytes; }
};
}  // namespace

TEST(Resources, UnusedAssetsWorthKeepingStayUpToTheBudgetTheMostRecentFirst) {
    TestWorld w;
    Resources::DropUnusedAssets();
    // The division rounds down and the +1 pushes three over the limit: a budget of 100 gives 34,
    // so two take 68 and three take 102.
    const std::size_t third = Resources::kKeptUnusedBytes / 3 + 1;  // two fit, three do not
    int made_count = 0;
    // Builds a factory for an asset of the given size. The serial goes up only when the factory
    // runs, so an unchanged serial proves a cache hit.
    auto make = [&](std::size_t bytes) {
        return [bytes, &made_count]() -> std::shared_ptr<Asset> {
            auto d = std::make_shared<Dear>();
            d->bytes = bytes;
            d->serial = ++made_count;
            return d;
        };
    };
    auto serial = [](const std::shared_ptr<Asset>& a) { return std::static_pointer_cast<Dear>(a)->serial; };
    std::vector<std::shared_ptr<Asset>> made;
    for (const char* name : {"old", "middle", "new"})
        made.push_back(Resources::LoadOrMake(typeid(Dear), name, make(third)));
    // It asks for 0 bytes of keeping, so it goes once unheld although it was made after the three
    // dear ones.
    made.push_back(Resources::LoadOrMake(typeid(Dear), "cheap", make(0)));
    // A hit also counts as a use, so this moves "old" ahead of "new".
    EXPECT_EQ(Resources::LoadOrMake(typeid(Dear), "old", make(third)), made[0]) << "cached while held";
    Resources::LoadOrMake(typeid(Dear), "middle", make(third));  // used last: "new" is now the oldest
    const int old = serial(made[0]), middle = serial(made[1]), newest = serial(made[2]);
    // Drops the last outside holders; until then nothing counts as unused.
    made.clear();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 2u) << "two dear ones within the budget; nothing else";
    EXPECT_EQ(serial(Resources::LoadOrMake(typeid(Dear), "middle", make(third))), middle);
    EXPECT_EQ(serial(Resources::LoadOrMake(typeid(Dear), "old", make(third))), old);
    // Serials 1 to 4 went to the first four assets, and the two hits above made nothing, so this
    // one gets 5 instead of 3.
    auto again = Resources::LoadOrMake(typeid(Dear), "new", make(third));
    EXPECT_NE(serial(again), newest) << "the least recently used went and was made again";
    again.reset();
    Resources::DropUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 0u) << "dropping forgets even what is worth keeping";
}
