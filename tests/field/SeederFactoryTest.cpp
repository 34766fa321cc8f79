#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FieldTestKit.hpp"
#include "field/ExToolShow.hpp"
#include "field/ToolsShow.hpp"
#include "field/Transfer.hpp"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using fieldtest::StepUntil;

// Each seeder part of the yellow panel joins the yellow tractor, shows its own seeder there, and the
// farm tractor of the field to sow then carries exactly that seeder.
TEST(SeederFactory, EachPartJoinsAndRidesIntoTheField) {
    for (const char* name :
         {"LightBlueSeeder", "PurpleSeeder", "BlueSeeder", "GreenSeeder", "YellowSeeder"}) {
        SCOPED_TRACE(name);
        engine::TestWorld world(fieldtest::WithContent());
        App::Data()->landState = LandState::Already;
        engine::SceneManager::LoadScene("carassembly");
        world.Step();
        // Spawned standing on its wheels, not sunk into the floor and popped out of it.
        auto* bigWheel = engine::GameObject::Find("amyellowcar(Clone)/BigWheel");
        ASSERT_NE(bigWheel, nullptr);
        EXPECT_NEAR(bigWheel->transform().position().y - 0.6f, 1.9f, 0.05f);
        auto* t = engine::GameObject::FindObjectOfType<Transfer>();
        ASSERT_TRUE(StepUntil(world, 4, [&] { return t->CanDrag; }));
        EXPECT_TRUE(t->YellowCarTool->activeSelf());
        EXPECT_FALSE(t->RedCarTool->activeSelf());

        // The yellow tractor stands level on the factory floor (y 1.9) on its wheels.
        auto* car = engine::GameObject::Find("amyellowcar(Clone)");
        ASSERT_NE(car, nullptr);
        world.StepSeconds(0.5f);
        EXPECT_NEAR(engine::WrapAngle180(car->transform().rotation()), 0, 1.5f);
        auto* wheel = engine::GameObject::Find("amyellowcar(Clone)/BigWheel");
        EXPECT_NEAR(wheel->transform().position().y - 0.6f, 1.9f, 0.05f);

        auto* part = engine::GameObject::Find(std::string("YellowCarTool/") + name);
        auto* link = engine::GameObject::Find("amyellowcar(Clone)/LinkPoint");
        ASSERT_NE(part, nullptr);
        const Vec2 from = fieldtest::ScreenOf(*part), to = fieldtest::ScreenOf(*link);
        Input::InjectTouch(0, from, TouchPhase::Began);
        world.Step();
        for (int i = 1; i <= 15; ++i) {
            Input::InjectTouch(0, from + (to - from) * (i / 15.f), TouchPhase::Moved);
            world.Step();
        }
        world.StepSeconds(0.8f);
        Input::InjectTouch(0, to, TouchPhase::Ended);
        world.Step();
        EXPECT_EQ(App::Data()->ToolName, name);
        auto* show = car->GetComponent<ToolsShow>();
        ASSERT_NE(show->shownTool(), nullptr);
        EXPECT_EQ(show->shownTool()->name(), name);
        EXPECT_FALSE(part->activeSelf());

        // In the field: exactly the joined seeder rides on the farm tractor, tagged as the seeder.
        engine::SceneManager::LoadScene("car04");
        world.StepSeconds(1);
        auto* farm = CarController::_instance.get();
        ASSERT_NE(farm, nullptr);
        int shown = 0;
        for (auto& tool : farm->GetComponent<ExToolShow>()->Tools) {
            if (!tool->activeSelf()) continue;
            ++shown;
            EXPECT_EQ(tool->name(), name);
            EXPECT_EQ(tool->tag(), "Grow");
        }
        EXPECT_EQ(shown, 1);
    }
}
