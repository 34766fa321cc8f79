/*
 * Plays a looping two-picture clip through an Animator into a SpriteRenderer on the same object,
 * and checks which sprite the renderer holds on each side of the frame change.
 */
#include <gtest/gtest.h>

#include "engine/Anim.hpp"
#include "engine/Render.hpp"
#include "support/TestWorld.hpp"

using namespace engine;

// Sprite-frame clips drive the real sprite renderer: names resolve as picture paths without an atlas.
TEST(SpriteFrames, AnimatorSwapsTheSpriteOfASpriteRenderer) {
    TestWorld w;
    auto& g = w.Create("Driver");
    auto& sr = g.AddComponent<SpriteRenderer>();
    auto clip = AnimationClip::FromFrames(
        "Drive", {"Textures/Vehicles/driver_drive", "Textures/Vehicles/driver_happy"}, 0.25f, true);
    auto ctrl = std::make_shared<AnimatorController>("driver");
    ctrl->AddState("Drive", clip);
    ctrl->SetDefaultState("Drive");
    g.AddComponent<Animator>().SetController(ctrl);
    w.Step();
    ASSERT_TRUE(sr.sprite());
    EXPECT_EQ(sr.sprite()->name, "driver_drive");
    // With the first step this is about 0.32 s, past the change at 0.25 s and short of the wrap at
    // 0.5 s.
    w.StepSeconds(0.3f);
    ASSERT_TRUE(sr.sprite());
    EXPECT_EQ(sr.sprite()->name, "driver_happy");
    // A failed lookup returns false and keeps the sprite already shown.
    EXPECT_FALSE(sr.SetSpriteByName("Textures/Vehicles/no_such_picture"));
    EXPECT_EQ(sr.sprite()->name, "driver_happy");
}
