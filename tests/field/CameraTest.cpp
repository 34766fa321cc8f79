/*
 * Loads field scenes and checks the field camera along with what is settled when a scene boots:
 * land state, vehicle, weather and the shift for wide screens. The camera is reached through
 * CamereaTest::_instance and the vehicle through CarController::_instance or LoadField, so a scene
 * has to be loaded before either is used. Whatever the boot reads, such as the weather, a stored
 * land state or the screen size, is set before the scene is loaded. Zoom is read from follow.z,
 * where about -10 is far out and about -7 is close in.
 */
#include <gtest/gtest.h>

#include <set>

#include "FieldTestKit.hpp"
#include "engine/Audio.hpp"
#include "engine/io/Settings.hpp"
#include "engine/render/Screen.hpp"
#include "field/CamereaTest.hpp"
#include "field/SceneData.hpp"

using fieldtest::StepUntil;

TEST(FarmCamera, AnIdleTractorIsZoomedInAfterOneSecond) {
    engine::TestWorld world(fieldtest::WithContent());
    // Field 4: no animals in view to keep the camera out.
    auto& car = fieldtest::LoadField(world, "car04");
    auto* cam = CamereaTest::_instance.get();
    ASSERT_EQ(car.carstate, CarState::Idel);
    // Stops at the first step within 0.05 of -7; the next check then rules out a jump past -6.9.
    ASSERT_TRUE(StepUntil(world, 6, [&] { return cam->follow.z > -7.05f; }));
    EXPECT_LT(cam->follow.z, -6.9f);
    fieldtest::Press(world, 0, fieldtest::ScreenRight());
    world.StepSeconds(3);
    EXPECT_LT(cam->follow.z, -9.5f) << "driving zooms back out";
}

TEST(FarmCamera, AVisibleAnimalKeepsTheCameraOut) {
    engine::TestWorld world(fieldtest::WithContent());
    fieldtest::LoadField(world, "car01");
    auto* cam = CamereaTest::_instance.get();
    auto& cow = world.Create("Cow");
    // While this list has an entry the camera stays near -10 although the tractor idles. Clearing
    // it below lets the zoom to -7 run, which shows that the list was what held it back.
    cam->DontMoveGameObject.push_back(&cow);
    world.StepSeconds(4);
    EXPECT_LT(cam->follow.z, -9.9f);
    cam->DontMoveGameObject.clear();
    world.StepSeconds(4);
    EXPECT_GT(cam->follow.z, -7.1f);
}

TEST(FarmCamera, NeverShowsLeftOfItsLimit) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    auto* cam = CamereaTest::_instance.get();
    fieldtest::Press(world, 0, fieldtest::ScreenLeft());
    bool heldAtLimit = false;
    for (int i = 0; i < 180; ++i) {
        world.Step();
        EXPECT_GE(cam->transform().position().x, cam->leftPos - 1e-4f);
        // Remembered across the steps, because the flag need not still be set at the last one.
        heldAtLimit = heldAtLimit || car.IsBeLeft;
    }
    EXPECT_TRUE(heldAtLimit);
    // Checks the flag in both directions: it is set exactly when the camera stands at its limit,
    // wherever the drive ended.
    EXPECT_EQ(car.IsBeLeft, cam->transform().position().x <= cam->leftPos + 1e-4f);
}

TEST(FarmCamera, BootsTheVehicleTheStoredLandStateCallsFor) {
    struct Case {
        const char* scene;
        LandState state;
        const char* vehicle;
        // How far the start point is lowered for the vehicle. The blue car's 0.3 puts StartTs at
        // 1.6 - 0.3 = 1.3.
        float belowStart;
    };
    // Nothing is stored in any of these worlds, so the state comes from the field itself, and the
    // state in turn picks the vehicle.
    const Case cases[] = {
        {"car01", LandState::Waste, "redcar(Clone)", 0},
        {"car03", LandState::harvest, "bluecar(Clone)", 0.3f},  // field 3 with nothing stored
        {"car04", LandState::Already, "yellowcar(Clone)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::TestWorld world(fieldtest::WithContent());
        engine::SceneManager::LoadScene(c.scene);
        world.Step();
        EXPECT_EQ(App::Data()->landState, c.state);
        ASSERT_NE(CarController::_instance.get(), nullptr);
        EXPECT_EQ(CarController::_instance->gameObject().name(), c.vehicle);
        auto* start = engine::GameObject::Find("StartTs");
        EXPECT_NEAR(start->transform().position().y, 1.6f - c.belowStart, 1e-4f);
    }
}

TEST(FarmCamera, AStoredWordOutsideTheFourBootsAsWasteLand) {
    engine::TestWorld world(fieldtest::WithContent());
    // With nothing stored, field 4 boots as Already with the yellow car. Getting Waste and the red
    // car therefore shows that the word was read and fell back, not that it was skipped.
    engine::Settings::SetString("scene4LandState", "Sown");
    engine::SceneManager::LoadScene("car04");
    world.Step();
    EXPECT_EQ(App::Data()->landState, LandState::Waste);
    EXPECT_EQ(CarController::_instance->gameObject().name(), "redcar(Clone)");
}

// The boot reads the real screen: wider than 1.7 gives the plane camera its larger upward shift.
TEST(FarmCamera, WideScreensShiftThePlaneCameraFurther) {
    struct Case {
        int width, height;
        float upDis;
    };
    // 1700 x 1000 is exactly 1.7 and keeps the small shift, while 1710 x 1000 is 1.71 and gets the
    // large one, so the limit itself does not count as wide.
    for (const Case& c :
         {Case{1024, 768, 1.5f}, Case{1700, 1000, 1.5f}, Case{1710, 1000, 3}, Case{1280, 720, 3}}) {
        SCOPED_TRACE(c.width);
        engine::TestWorld world(fieldtest::WithContent());
        engine::Screen::SetResolution(c.width, c.height);
        engine::SceneManager::LoadScene("car01");
        world.Step();
        ASSERT_NE(CamereaTest::_instance.get(), nullptr);
        EXPECT_FLOAT_EQ(CamereaTest::_instance->UpDis, c.upDis);
        // The size is set through a static call and not on the world, so it is put back for the
        // tests that follow.
        engine::Screen::SetResolution(1280, 720);
    }
}

// The item sounds are drawn from the list the scene gives, however long it is.
TEST(FarmCamera, SeedShowAudioDrawsOnlyFromItsList) {
    engine::TestWorld world(fieldtest::WithContent());
    fieldtest::LoadField(world, "car01");
    auto* cam = CamereaTest::_instance.get();
    ASSERT_NE(cam, nullptr);
    // Collects the names of the item sounds now playing. Each is an object named "Audio:" plus the
    // sound, so dropping six characters turns "Audio:item_appear_2" into "item_appear_2". Objects
    // already waiting for destruction are left out, and the set merges repeats.
    auto playing = [] {
        std::set<std::string> names;
        for (auto* src : engine::GameObject::FindObjectsOfType<engine::AudioSource>())
            if (src->gameObject().name().rfind("Audio:item_appear", 0) == 0 &&
                !src->gameObject().destroyPending())
                names.insert(src->gameObject().name().substr(6));
        return names;
    };
    EXPECT_EQ(cam->itemSounds, (std::vector<std::string>{"item_appear_1", "item_appear_2", "item_appear_3"}));
    std::set<std::string> heard;
    // If the three sounds are equally likely, the chance that 60 draws miss one of them is about 3
    // * (2/3)^60, far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        cam->CallHook("SeedShowAudio");
        for (const std::string& n : playing())
            heard.insert(n);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"item_appear_1", "item_appear_2", "item_appear_3"}));

    cam->itemSounds = {"item_appear_2"};
    world.StepSeconds(3);  // the earlier ones have played out
    for (int i = 0; i < 20; ++i)
        cam->CallHook("SeedShowAudio");
    EXPECT_EQ(playing(), (std::set<std::string>{"item_appear_2"}));
    cam->itemSounds.clear();
    // Lets the sounds of the previous round play out, as they would otherwise still be counted
    // below.
    world.StepSeconds(3);
    cam->CallHook("SeedShowAudio");
    EXPECT_TRUE(playing().empty()) << "an empty list plays nothing";
}

TEST(FarmCamera, TheChosenWeatherSwitchesItsDecorationsAndClouds) {
    struct Case {
        Weather weather;
        bool sun, wind, rain;
        const char* clouds;
    };
    const Case cases[] = {
        {Weather::Sun, true, false, false, "SunCloud(Clone)"},
        {Weather::Wind, false, true, false, "WindCloud(Clone)"},
        {Weather::Rain, false, false, true, "RainCloud(Clone)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.weather));
        engine::TestWorld world(fieldtest::WithContent());
        App::Data()->wheater = c.weather;
        engine::SceneManager::LoadScene("car01");
        world.StepSeconds(1);
        auto* cam = CamereaTest::_instance.get();
        EXPECT_EQ(cam->wheater, c.weather);
        EXPECT_EQ(cam->SunGm->activeSelf(), c.sun);
        EXPECT_EQ(cam->WindGm->activeSelf(), c.wind);
        EXPECT_EQ(cam->RainGm->activeSelf(), c.rain);
        EXPECT_EQ(cam->Rian->activeSelf(), c.rain);
        EXPECT_NE(engine::GameObject::Find(c.clouds), nullptr);
        // The other two clouds must be absent, so a boot that made all three would fail here.
        for (const char* other : {"SunCloud(Clone)", "WindCloud(Clone)", "RainCloud(Clone)"}) {
            if (std::string(other) != c.clouds) {
                EXPECT_EQ(engine::GameObject::Find(other), nullptr) << other;
            }
        }
    }
}

TEST(FarmCamera, TheSceneRecordReadsTheSeedOfItsOwnField) {
    engine::TestWorld world(fieldtest::WithContent());
    engine::SceneManager::LoadScene("car03");
    world.Step();
    auto* data = CamereaTest::_instance->GetComponent<SceneData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->currentLine, 3);
    // Two different entries make the choice visible: field 3 takes the second one, not simply the
    // first.
    data->GrowSeed = {"Seed/Corn", "Seed/Sunflower"};
    EXPECT_EQ(data->GetGrowSeed(), "Seed/Sunflower") << "field 3 grows sunflowers unless told otherwise";
}

TEST(FarmCamera, AVehicleWithoutATargetPointIsFollowedByItsBody) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    auto* cam = CamereaTest::_instance.get();
    // The point has to be gone before InitFollow looks for it, and no step runs in between, hence
    // the immediate destroy.
    engine::DestroyImmediate(car.transform().Find("CameraTarget")->gameObject());
    // Placed away from the tractor on purpose. InitFollow must pull x from -3 to the tractor's x
    // but keep the height, storing the gap 2 - carAt.y in follow.y.
    cam->transform().SetPosition({-3, 2, -10});
    cam->InitFollow();
    EXPECT_FALSE(cam->Targets);
    const engine::Vec3 carAt = car.transform().position();
    EXPECT_NEAR(cam->transform().position().x, carAt.x, 1e-4f);
    EXPECT_NEAR(cam->follow.y, 2 - carAt.y, 1e-4f);
    fieldtest::Press(world, 0, fieldtest::ScreenRight());
    world.StepSeconds(1);
    EXPECT_NEAR(cam->transform().position().x, car.transform().position().x, 1e-3f);
}
