/*
 * Boots the first farm scene in a headless world and checks that the red tractor comes to rest
 * upright on its ground with the camera following it.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "engine/Core.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "field/CamereaTest.hpp"
#include "field/CarController.hpp"
#include "support/TestWorld.hpp"

TEST(FarmScene, BootsWithTheRedTractorOnWasteLand) {
    engine::TestWorld world(fieldtest::WithContent());
    ASSERT_TRUE(engine::SceneManager::LoadScene("car01"));
    // Speed, height and wheel contact are settled values, so they are read after two seconds of
    // simulation.
    world.StepSeconds(2);
    auto* car = CarController::_instance.get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name(), "redcar(Clone)");
    ASSERT_NE(CamereaTest::_instance.get(), nullptr);
    EXPECT_TRUE(CamereaTest::_instance->m_isFollow);
    EXPECT_NEAR(car->CarBody->velocity().x, 0, 0.1f);
    EXPECT_GT(car->transform().position().y, 0.5f);
    EXPECT_LT(car->transform().position().y, 1.5f);
    EXPECT_TRUE(car->bigWheelGrounded());
    EXPECT_TRUE(car->smallWheelGrounded());
}
