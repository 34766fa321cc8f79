/*
 * Loads the scenes of a table one by one, each in its own test world, and compares the scenery
 * components found after two seconds with that scene's row. Settings and the tool name are written
 * between making the world and loading the scene, so the scene is built with them in place. The
 * world's warnings are searched last, which turns a missing clip or picture into a failure naming
 * the scene.
 */
#include <gtest/gtest.h>

#include "../field/FieldTestKit.hpp"
#include "SceneryTestKit.hpp"
#include "engine/io/Settings.hpp"
#include "scenery/Cloud.hpp"
#include "scenery/PhysicsMaterialChange.hpp"
#include "scenery/SkyBridge.hpp"
#include "scenery/UpBridge.hpp"
#include "scenery/Water.hpp"
#include "scenery/WaterFullAudio.hpp"

// Every scene that holds water, bridges or clouds builds them with all their pictures and clips.
TEST(SceneryContent, EachSceneHoldsItsSceneryWithEveryPictureAndClip) {
    // The numbers are exact counts, while the flags only tell whether at least one such component
    // exists, so adding a second cloud to a scene breaks no row.
    struct Case {
        const char* scene;
        int waters, lifts, plankBridges, waterfalls;
        bool smartClouds, selectClouds, movingClouds;
    };
    const Case cases[] = {
        {"car01", 0, 0, 0, 0, true, false, false},       {"car02", 1, 0, 0, 1, true, false, false},
        {"car03", 0, 1, 0, 0, true, false, false},       {"car04", 1, 0, 1, 0, true, false, false},
        {"selectscene", 0, 0, 0, 0, false, true, false}, {"planeselect", 0, 0, 0, 0, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::TestWorld world(fieldtest::WithContent());
        scenerytest::KeepLogOn();
        for (const char* key : {"scene1LandState", "scene2LandState", "scene3LandState", "scene4LandState"})
            engine::Settings::SetString(key, "Waste");
        App::Data()->ToolName = "犁工具1";
        engine::SceneManager::LoadScene(c.scene);
        world.StepSeconds(2);
        using engine::GameObject;
        EXPECT_EQ(GameObject::FindObjectsOfType<Water>().size(), static_cast<std::size_t>(c.waters));
        EXPECT_EQ(GameObject::FindObjectsOfType<UpBridge>().size(), static_cast<std::size_t>(c.lifts));
        EXPECT_EQ(GameObject::FindObjectsOfType<SkyBridge>().size(),
                  static_cast<std::size_t>(c.plankBridges));
        EXPECT_EQ(GameObject::FindObjectsOfType<WaterFullAudio>().size(),
                  static_cast<std::size_t>(c.waterfalls));
        EXPECT_EQ(!GameObject::FindObjectsOfType<CloudSmartMove>().empty(), c.smartClouds);
        EXPECT_EQ(GameObject::FindObjectOfType<SelectCloud>() != nullptr, c.selectClouds);
        EXPECT_EQ(!GameObject::FindObjectsOfType<CloudMove>().empty(), c.movingClouds);
        // The smartClouds column serves a second time here: it is true for car01 to car04 and
        // false for the two selection scenes, just where a changing ground is expected.
        EXPECT_EQ(GameObject::FindObjectOfType<PhysicsMaterialChange>() != nullptr, c.smartClouds)
            << "every farm ground, and only those";
        // With the log off the warning list could stay empty and the loop below would pass without
        // checking anything.
        ASSERT_TRUE(engine::Log::Enabled());
        for (const auto& w : world.warnings()) {
            EXPECT_EQ(w.find("There is no this audio clip"), std::string::npos) << w;
            EXPECT_EQ(w.find("Missing picture"), std::string::npos) << w;
        }
    }
}
