#include <gtest/gtest.h>
#include "RoadKit.hpp"
#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/UI.hpp"
#include "engine/io/Settings.hpp"
#include "field/ExPlane.hpp"
#include "support/TestWorld.hpp"

// Fields 1, 3 and 4 each run on to their own strip past the flag (3 past its cliff, 4 past its ditch): the
// blue plane, flown by a held finger from the field's start, lands and stands there, and the field is
// stored ready to harvest.
TEST(PlaneFieldsRoad, EveryOtherFieldIsSprayedToTheEnd) {
    for (int field : {1, 3, 4}) {
        SCOPED_TRACE(field);
        engine::TestWorld::Options o;
        o.registerContent = true;
        engine::TestWorld world(o);
        engine::Settings::SetString("ExportModel", "debug");
        const std::string key = "scene" + std::to_string(field) + "LandState";
        engine::Settings::SetString(key, "Pesticide");
        App::Data()->PlaneName = "blueplane";
        App::Data()->landState = LandState::Pesticide;
        engine::SceneManager::LoadScene("car0" + std::to_string(field));
        world.StepSeconds(7);
        engine::Input::InjectTouch(0, {1000, 450}, engine::TouchPhase::Began);
        bool stood = false;
        float highest = 0;
        for (int i = 0; i < 60 * 60 && !stood; ++i) {
            world.Step();
            if (auto* p = dynamic_cast<ExPlane*>(ExPlaneParent::_instance.get())) {
                stood = p->planeState == PlaneState::Stop;
                highest = std::max(highest, p->transform().position().y);
            }
        }
        EXPECT_TRUE(stood);
        EXPECT_GT(highest, 5.f) << "the plane flew";
        engine::Input::InjectTouch(0, {1000, 450}, engine::TouchPhase::Ended);
        // Let go on the strip, it settles on its wheels on the ground there.
        world.StepSeconds(2);
        auto* plane = dynamic_cast<ExPlane*>(ExPlaneParent::_instance.get());
        ASSERT_TRUE(plane);
        EXPECT_GT(plane->transform().position().y, 0.5f);
        EXPECT_LT(plane->transform().position().y, 4.f);
        world.StepSeconds(6);
        EXPECT_EQ(engine::Settings::GetString(key), "harvest");
        roadkit::ExpectNothingMissing(world);
    }
}
