/*
 * Checks that templates, assets and sprites are found, placed and released through the app's
 * managers inside a simulated world. Each test builds a TestWorld, then calls RegisterTestApp, and
 * only then reaches a manager through App. Resource templates answer inside the call, while bundle
 * templates answer on a later frame, so the bundle test steps the world before it looks at
 * results. Files on disk come from a temporary directory that is either mounted as extra assets or
 * set as the bundle root.
 */
#include "app/MgrPrefab.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "AppTestSupport.hpp"
#include "app/MgrBundle.hpp"
#include "app/MgrResource.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/TestWorld.hpp"
#include "support/ZipWriter.hpp"

using engine::GameObject;
using engine::TestWorld;
using engine::Vec3;

namespace {

// Empty marker component: finding it on an object shows that the registered builder ran, whatever
// the object is named.
class Crate : public engine::Component {};

// The key carries the "Prefabs/" folder while the tests ask for plain "crate", so a lookup
// succeeds only if the manager adds the prefix.
void RegisterCrate() {
    engine::Templates::Register("Prefabs/crate", [](engine::Scene& s) -> GameObject& {
        GameObject& g = GameObject::Create("crate", &s);
        g.AddComponent<Crate>();
        return g;
    });
}

}  // namespace

TEST(MgrPrefab, PlacesResourceTemplatesUnderAParentOrInTheWorld) {
    TestWorld world;
    RegisterTestApp();
    RegisterCrate();
    GameObject& parent = world.Create("parent");
    // The parent stands away from the origin so that local and world positions differ: a child at
    // local (1, 2) is at (11, 2) in the world, and mixing the two up would show.
    parent.transform().SetPosition(Vec3{10, 0});

    GameObject* under = nullptr;
    App::Prefab()->CreateFromTemplate(parent, "crate", Vec3{1, 2}, [&](GameObject* g) { under = g; });
    // No frame has been stepped, so this also requires the callback to run before
    // CreateFromTemplate returns.
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->name(), "crate(Clone)");
    EXPECT_EQ(under->transform().parent(), &parent.transform());
    EXPECT_EQ(under->transform().localPosition(), Vec3(1, 2));

    GameObject* atZero = nullptr;
    App::Prefab()->CreateFromTemplate(parent, "crate", [&](GameObject* g) { atZero = g; });
    ASSERT_NE(atZero, nullptr);
    // Without a position the object gets local zero, which is the parent's own place in the world.
    EXPECT_EQ(atZero->transform().position(), Vec3(10, 0));

    GameObject* free = nullptr;
    App::Prefab()->CreateFromTemplate("crate", Vec3{-3, 4}, [&](GameObject* g) { free = g; });
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->transform().parent(), nullptr);
    EXPECT_EQ(free->transform().position(), Vec3(-3, 4));
}

TEST(MgrPrefab, AMissingTemplateCallsBackOnceWithNullAndLogs) {
    TestWorld world;
    RegisterTestApp();
    int calls = 0;
    // Starts as a real object, so the null check below passes only if the callback itself handed
    // over null.
    GameObject* got = &world.Create("sentinel");
    App::Prefab()->CreateFromTemplate("nothing", Vec3{}, [&](GameObject* g) {
        ++calls;
        got = g;
    });
    // The extra frames give a late second callback the chance to show up in the count.
    world.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    App::Prefab()->CreateFromTemplate("nothing", Vec3{}, nullptr);  // no callback: nothing to call
    App::Prefab()->CreateFromTemplate(
        "crate", Vec3{}, [&](GameObject* g) { calls += g == nullptr; }, static_cast<TemplateSource>(5));
    // The last lambda adds one only for a null object, so going from 1 to 2 proves that an unknown
    // source also answers with null.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(world.SawWarning("No template \"Prefabs/nothing\""));
    EXPECT_TRUE(world.SawWarning("Unknown template source"));
}

TEST(MgrPrefab, BundleEditionsTakeTemplatesFromTheBundleNamedAfterThePath) {
    TestWorld world;
    // With bundles as the app's asset type, calls that name no source take their templates from a
    // bundle.
    RegisterTestApp({.assets = AssetType::Bundle});
    RegisterCrate();
    engine::TempDir dir;
    engine::ZipWriter zip;
    // The manifest maps the short name to the registered template name; the builder itself still
    // comes from RegisterCrate.
    zip.Add("bundle.json", R"({"templates": {"crate": "Prefabs/crate"}})");
    // The archive name is computed with MgrBundle's own helpers, so the test follows the naming
    // rule instead of repeating it.
    ASSERT_TRUE(
        zip.Write(dir.path() / (MgrBundle::BundleNameFromPath("crate") + MgrBundle::BundleExtension)));
    App::Bundle()->SetBundleRoot("file://" + dir.path().string() + "/");

    GameObject* made = nullptr;
    int calls = 0;
    App::Prefab()->CreateFromTemplate("crate", Vec3{2, 0}, [&](GameObject* g) {
        ++calls;
        made = g;
    });
    EXPECT_EQ(calls, 0);  // a bundle answers on a later frame
    world.Step(4);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<Crate>(), nullptr);
    EXPECT_FALSE(App::Bundle()->IsBundleLoaded("crate"));  // unloaded after use

    std::shared_ptr<engine::TemplateAsset> loaded;
    // LoadObject hands over the template asset rather than an object made from it, and here the
    // source is named explicitly.
    App::Prefab()->LoadObject(
        "crate", [&](std::shared_ptr<engine::TemplateAsset> t) { loaded = t; }, TemplateSource::Bundle);
    world.Step(4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->templateName(), "Prefabs/crate");

    // Without a callback the bundle's template is still made and placed, under a parent or in the world.
    GameObject& shelf = world.Create("shelf");
    shelf.transform().SetPosition({10, 0, 0});
    App::Prefab()->CreateFromTemplate(shelf, "crate", Vec3{1, 2}, nullptr);
    world.Step(4);
    App::Prefab()->CreateFromTemplate("crate", Vec3{-3, 1}, nullptr);
    world.Step(4);
    std::vector<GameObject*> crates;
    // The crate from the first call is still alive and carries the same component, so it is left
    // out; the two made without a callback remain.
    for (auto* c : GameObject::FindObjectsOfType<Crate>())
        if (&c->gameObject() != made) crates.push_back(&c->gameObject());
    ASSERT_EQ(crates.size(), 2u);
    int underShelf = 0;
    // The search order is not relied on: each crate's parent decides which position it must have,
    // and one under the shelf out of two leaves exactly one in the world.
    for (GameObject* c : crates) {
        if (c->transform().parent() == &shelf.transform()) {
            ++underShelf;
            EXPECT_EQ(c->transform().localPosition(), Vec3(1, 2, 0));
        } else {
            EXPECT_EQ(c->transform().parent(), nullptr);
            EXPECT_EQ(c->transform().position(), Vec3(-3, 1, 0));
        }
    }
    EXPECT_EQ(underShelf, 1);
    EXPECT_FALSE(App::Bundle()->IsBundleLoaded("crate"));
}

TEST(MgrPrefab, DestroyObjectFreesUnusedAssetsNowOrAfterItsDelay) {
    TestWorld world;
    RegisterTestApp();
    engine::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Jsons");
    std::ofstream(dir.path() / "Jsons" / "scrap.json") << "{}";
    MountExtraAssets(dir.path());

    EXPECT_NE(App::Resource()->Load("scrap", ResourceFolder::JsonRoot), nullptr);  // cached, unused now
    const auto cached = engine::Resources::CachedCount();
    // The Ref turns false once its object is destroyed, so it can still be tested afterwards,
    // where a plain pointer would dangle.
    engine::Ref<GameObject> now(&world.Create("now"));
    App::Prefab()->DestroyObject(*now, 0);
    // Read before any frame is stepped: with a delay of 0 the unused asset leaves the cache during
    // the call, while the object is checked after the next frame.
    EXPECT_LT(engine::Resources::CachedCount(), cached);
    world.Step();
    EXPECT_FALSE(now);

    engine::Ref<GameObject> later(&world.Create("later"));
    App::Prefab()->DestroyObject(*later, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the further 0.2 s brings the total to 0.6 s and past it.
    world.StepSeconds(0.4f);
    EXPECT_TRUE(later);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(later);
    UnmountExtraAssets(dir.path());
}

TEST(MgrResource, LoadsByFolderKind) {
    TestWorld world;
    RegisterTestApp();
    engine::TempDir dir;
    struct Case {
        ResourceFolder folder;
        const char* prefix;
    };
    const Case cases[] = {{ResourceFolder::Root, ""},
                          {ResourceFolder::JsonRoot, "Jsons/"},
                          {ResourceFolder::PrefabRoot, "Prefabs/"},
                          {ResourceFolder::AnimationRoot, "Animations/"},
                          {ResourceFolder::TextureRoot, "Textures/"},
                          {ResourceFolder::AudioRoot, "Audios/"}};
    for (const Case& c : cases) {
        std::filesystem::create_directories(dir.path() / c.prefix);
        // Every folder gets a file of the same name holding its own prefix, so the text read back
        // tells which folder it came from. The root's prefix is empty, so its file and expected
        // text are empty too.
        std::ofstream(dir.path() / c.prefix / "probe_file.txt") << c.prefix;
    }
    MountExtraAssets(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        auto t = App::Resource()->Load<engine::TextAsset>("probe_file", c.folder);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.prefix);
        EXPECT_NE(App::Resource()->Load("probe_file", c.folder), nullptr);
    }
    EXPECT_EQ(App::Resource()->Load("probe_file", static_cast<ResourceFolder>(6)), nullptr);
    // The file exists but is not an audio clip, so a load of the wrong type gives null, just like
    // a missing file.
    EXPECT_EQ(App::Resource()->Load<engine::AudioClip>("probe_file", ResourceFolder::Root), nullptr);
    EXPECT_EQ(App::Resource()->Load("missing", ResourceFolder::Root), nullptr);
    UnmountExtraAssets(dir.path());
}

TEST(MgrPrefab, LoadSpriteReadsTheTemplatesSpriteWithoutLeavingACopy) {
    TestWorld world;
    RegisterTestApp();
    engine::Templates::Register("Prefabs/seedcard", [](engine::Scene& s) -> GameObject& {
        GameObject& g = GameObject::Create("seedcard", &s);
        auto& r = g.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(engine::Sprite::Create(engine::Texture::WhiteShared()));
        r.GetComponent<engine::SpriteRenderer>()->sprite()->name = "card";
        return g;
    });
    RegisterCrate();
    // Only "none" is initialised, with a real sprite, so finding it null later proves that the
    // callback delivered null. "card" starts out null.
    std::shared_ptr<engine::Sprite> card, none = engine::Sprite::Create(engine::Texture::WhiteShared());
    int calls = 0;
    App::Prefab()->LoadSprite("seedcard", [&](std::shared_ptr<engine::Sprite> s) {
        ++calls;
        card = s;
    });
    App::Prefab()->LoadSprite("crate", [&](std::shared_ptr<engine::Sprite> s) {
        ++calls;
        none = s;
    });
    EXPECT_EQ(calls, 2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name, "card");
    EXPECT_EQ(none, nullptr);                // a template without a sprite renderer
    // Objects made from templates get "(Clone)" in their names, so this scan finds any copy left
    // behind. No frame has passed, so the copy must be gone as soon as LoadSprite is done.
    for (auto& o : world.scene().objects())  // inactive ones included
        EXPECT_EQ(o->name().find("(Clone)"), std::string::npos) << o->name();
}
