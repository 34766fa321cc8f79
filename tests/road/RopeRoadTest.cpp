#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoadKit.hpp"
#include "content/scenery/RopeScenes.hpp"
#include "engine/Core.hpp"
#include "engine/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Input.hpp"
#include "field/FieldTestKit.hpp"
#include "scenery/rope/RopeControl.hpp"
#include "scenery/rope/RuntimeRope.hpp"
#include "support/TestWorld.hpp"

namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using fieldtest::StepUntil;

void Key(engine::TestWorld& w, KeyCode k) {
    Input::InjectKey(k, true);
    w.Step();
    Input::InjectKey(k, false);
    w.Step();
}

Vec2 Screen(Vec2 world) {
    return engine::Camera::main()->WorldToScreenPoint(Vec3(world, 0)).xy();
}

std::vector<GameObject*> Holders(engine::TestWorld& w) {
    std::vector<GameObject*> out;
    for (auto* g : w.scene().rootObjects())
        if (g->name() == "Chains Holder") out.push_back(g);
    return out;
}

}  // namespace

// The rope kit's road: in "rope1" key C lays two ropes holding a candy, one swipe cuts both and the
// candy falls, three fingers reload the scene once; the corner menu's "Scene 2" opens "rope2", where
// the child jumps onto a rope, climbs and lets go, and key R takes the ropes back into the pool.
TEST(RopeRoad, CutSwingAndClear) {
    engine::TestWorld world(fieldtest::WithContent());
    engine::Log::SetEnabled(true);
    SelectBuildOrder("rope1");
    ASSERT_EQ(engine::SceneManager::buildOrder(), (std::vector<std::string>{"rope1", "rope2", "rope3"}));
    int loads = 0;
    auto sub =
        engine::SceneManager::sceneLoaded().Add([&](engine::Scene&, engine::LoadSceneKind) { ++loads; });
    ASSERT_TRUE(engine::SceneManager::LoadScene("rope1"));
    world.Step();
    loads = 0;

    // Key C: both ropes are laid link by link, and the candy hangs on them.
    Key(world, KeyCode::C);
    world.StepSeconds(1);
    auto holders = Holders(world);
    ASSERT_EQ(holders.size(), 2u);
    for (auto* h : holders)
        EXPECT_EQ(h->transform().childCount(), 11);
    GameObject* candy = GameObject::Find("Candy");
    ASSERT_NE(candy, nullptr);
    EXPECT_FALSE(candy->GetComponent<engine::Rigidbody2D>()->isKinematic());
    world.StepSeconds(0.5f);
    EXPECT_GT(candy->transform().position().y, -1.5f) << "the candy hangs on its ropes";

    // One slow swipe across both ropes, a little above the candy.
    const float y = 1.6f;
    Input::InjectTouch(0, Screen({-4.5f, y}), TouchPhase::Began);
    world.Step();
    for (int i = 1; i <= 60; ++i) {
        Input::InjectTouch(0, Screen({-4.5f + 9.f * i / 60.f, y}), TouchPhase::Moved);
        world.Step();
    }
    Input::InjectTouch(0, Screen({4.5f, y}), TouchPhase::Ended);
    world.Step();
    GameObject* broken = GameObject::Find("Broken Chains Holder");
    ASSERT_NE(broken, nullptr);
    EXPECT_GE(broken->transform().childCount(), 2) << "a cut link of each rope";
    ASSERT_TRUE(StepUntil(world, 3, [&] { return candy->transform().position().y < -3.5f; }))
        << "the candy falls to the grass, at " << candy->transform().position().y;

    // Three fingers at once reload the scene, once.
    for (int f = 0; f < 3; ++f)
        Input::InjectTouch(f + 1, {300.f + 60 * f, 300}, TouchPhase::Began);
    world.Step(20);
    for (int f = 0; f < 3; ++f)
        Input::InjectTouch(f + 1, {300.f + 60 * f, 300}, TouchPhase::Ended);
    world.Step(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "rope1");
    EXPECT_TRUE(Holders(world).empty());

    // The corner menu: "Scene 2" (top-left corner at width - 100, 50 from the top) opens build index 1.
    const Vec2 button{static_cast<float>(engine::Screen::width()) - 65.f,
                      static_cast<float>(engine::Screen::height()) - 65.f};
    Input::InjectTouch(0, button, TouchPhase::Began);
    world.Step();
    Input::InjectTouch(0, button, TouchPhase::Ended);
    world.Step(2);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "rope2");

    // Key C lays the two hanging ropes.
    world.Step();
    Key(world, KeyCode::C);
    world.StepSeconds(1);
    ASSERT_EQ(Holders(world).size(), 2u);
    GameObject* kid = GameObject::Find("Kid");
    ASSERT_NE(kid, nullptr);
    auto* control = kid->GetComponent<RopeControl>();
    ASSERT_NE(control, nullptr);

    // Run right, jump at the first rope and catch it.
    Input::InjectKey(KeyCode::RightArrow, true);
    ASSERT_TRUE(StepUntil(world, 3, [&] { return kid->transform().position().x > -3.4f; }));
    Input::InjectKey(KeyCode::Space, true);
    world.Step();
    Input::InjectKey(KeyCode::Space, false);
    ASSERT_TRUE(StepUntil(world, 2, [&] { return control->isHanging(); }))
        << "never caught the rope, at " << kid->transform().position().x << ", "
        << kid->transform().position().y;
    Input::InjectKey(KeyCode::RightArrow, false);
    world.Step();
    const int caught = control->linkIndex();
    EXPECT_GT(caught, 1);

    // Climb up, never above the link of index 1.
    Input::InjectKey(KeyCode::UpArrow, true);
    world.StepSeconds(1);
    EXPECT_EQ(control->linkIndex(), 1);
    Input::InjectKey(KeyCode::UpArrow, false);
    world.Step();
    EXPECT_TRUE(control->isHanging());
    const float high = kid->transform().position().y;

    // Jump off: the child lets go; it may catch a rope again on the way down once 0.4 s have passed.
    Key(world, KeyCode::Space);
    EXPECT_FALSE(control->isHanging());
    EXPECT_EQ(kid->transform().parent(), nullptr);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(control->isHanging());
    EXPECT_LT(kid->transform().position().y, high + 3);

    // Key R takes the ropes down (a child hanging on one lets go first) and lands on the grass: the
    // ropes' middle links wait in the pool.
    world.StepSeconds(1);
    Key(world, KeyCode::R);
    world.Step();
    EXPECT_FALSE(control->isHanging());
    ASSERT_TRUE(StepUntil(world, 3, [&] { return kid->transform().position().y < -3.5f; }))
        << "from " << kid->transform().position().y;
    EXPECT_TRUE(Holders(world).empty());
    GameObject* pool = GameObject::Find("Available Chains Holder");
    ASSERT_NE(pool, nullptr);
    int waiting = 0;
    for (auto* t : pool->transform().children())
        if (!t->gameObject().activeSelf() && t->gameObject().name() == "availableChain") ++waiting;
    EXPECT_GE(waiting, 2 * 50 - 2 * 15);
    roadkit::ExpectNothingMissing(world, {"missing"});
    engine::SceneManager::sceneLoaded().Remove(sub);
}
