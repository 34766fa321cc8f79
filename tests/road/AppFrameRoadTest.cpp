/*
 * Starts the real app by asking for a sound, then loads two small scenes in turn through each load
 * mode, first from resources and then from zip bundles, and finally plays a sound to its end.
 * Settings and bundles have to be in place before the first App call and the first load. The loop
 * checks after each load that the scene is built, the old sound is gone and the fade is clear.
 */
#include <gtest/gtest.h>

#include "RoadKit.hpp"
#include "app/App.hpp"
#include "app/FadeScene.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLevel.hpp"
#include "app/MgrTool.hpp"
#include "engine/io/Settings.hpp"
#include "support/TestWorld.hpp"
#include "support/ZipWriter.hpp"

using engine::TestWorld;

// The game's own "App" starts from the first sound request, then one test scene after another is
// loaded through every mode with both asset types, the scene bundles being real zip files.
TEST(AppFrameRoad, StartsFromTheAppTemplateLoadsThroughEveryModeAndPlaysByName) {
    TestWorld::Options options;
    options.registerContent = true;
    TestWorld world(options);
    // Has to come before the first App call, since the app takes its ExportModel from this
    // setting; the check for Debug below confirms it.
    engine::Settings::SetString("ExportModel", "debug");  // keep the log on so errors fail the test
    engine::TempDir bundles;
    for (const char* scene : {"RoadA", "RoadB"}) {
        // The marker object proves that the scene was really built, beyond its name being active.
        engine::SceneManager::RegisterScene(scene, [scene](engine::Scene& s) {
            engine::GameObject::Create(std::string(scene) + "Marker", &s);
        });
        engine::ZipWriter zip;
        zip.Add("bundle.json", std::string(R"({"scenes": [")") + scene + "\"]}");
        ASSERT_TRUE(zip.Write(bundles.path() / (std::string(scene) + ".unity3d")));
    }

    ASSERT_NE(App::Audio()->PlayOneShot("button_press"), nullptr);
    App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    std::vector<std::string> children;
    for (engine::Transform* t : app->transform().children())
        children.push_back(t->gameObject().name());
    EXPECT_EQ(children, (std::vector<std::string>{"MgrData", "MgrLanguage", "MgrTool", "MgrResource",
                                                  "MgrBundle", "MgrAudio", "MgrPrefab", "MgrLevel"}));
    EXPECT_TRUE(app->_UseKidLock);
    EXPECT_EQ(app->_ExportModel, ExportModel::Debug);
    ASSERT_NE(engine::GameObject::Find("FingerGestures(Clone)"), nullptr);

    MgrLevel* level = App::Level();
    level->_BundleRoot = "file://" + bundles.path().string() + "/";
    int loads = 0;
    for (AssetType assets : {AssetType::Resource, AssetType::Bundle}) {
        app->_AssetType = assets;
        // Counts through the enumerators by number, so LoadingCacheStreamFadeInAsync has to remain
        // the last; a mode added after it would not be visited.
        for (int m = 0; m <= static_cast<int>(LoadMode::LoadingCacheStreamFadeInAsync); ++m) {
            // Starts with RoadB and alternates across both asset types, so no load targets the
            // scene already active.
            const std::string target = loads++ % 2 ? "RoadA" : "RoadB";
            SCOPED_TRACE(target + " mode " + std::to_string(m) +
                         (assets == AssetType::Bundle ? " bundle" : ""));
            App::Audio()->Play("rain_loop", true, 0.5f, 1.f);
            ASSERT_TRUE(level->LoadLevel(target, 0.1f, static_cast<LoadMode>(m)));
            world.StepSeconds(4.f);
            EXPECT_EQ(engine::SceneManager::activeSceneName(), target);
            EXPECT_NE(engine::GameObject::Find(target + "Marker"), nullptr);
            EXPECT_FALSE(level->_IsLoading);
            EXPECT_FALSE(App::Audio()->IsPlaying("rain_loop"));  // the loop went with the old scene
            // This mode leaves the screen covered for the new scene to uncover; the others are
            // expected to end clear by themselves.
            if (m == static_cast<int>(LoadMode::LoadingCacheStreamFadeInAsync)) FadeScene::FadeFromWhite();
            world.StepSeconds(0.5f);
            EXPECT_FLOAT_EQ(FadeScene::Instance()->alpha(), 0.f);
        }
    }

    // The Ref turns empty once the finished source is destroyed, 0.1 s past the clip's length at
    // the latest.
    engine::Ref<engine::AudioSource> press(App::Audio()->Play("button_press", false, 1.f, 1.f));
    ASSERT_TRUE(press);
    EXPECT_TRUE(App::Audio()->IsPlaying("button_press"));
    world.StepSeconds(press->clip->length() + 0.1f);
    EXPECT_FALSE(press);
    EXPECT_FALSE(App::Audio()->IsPlaying("button_press"));
    EXPECT_TRUE(world.errors().empty());
    roadkit::ExpectNothingMissing(world);
}
