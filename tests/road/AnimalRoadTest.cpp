/*
 * Plays three fields in one world as a child would, with injected touches, and checks how cows,
 * ducks and a deer answer in state and sound. The helpers compare where a creature is drawn with
 * what a tap at that point reaches, and check that the row used for driving is clear of creatures.
 * The steps build on each other: sound counts add up over the whole run, so checks compare with a
 * count taken before the tap, and objects are looked up again after a scene load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RoadKit.hpp"
#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrData.hpp"
#include "engine/Core.hpp"
#include "engine/io/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/UICamera.hpp"
#include "field/CamereaTest.hpp"
#include "field/CarController.hpp"
#include "field/DriverAnimation.hpp"
#include "scenery/CowAnimation.hpp"
#include "scenery/DeerSmartAnimation.hpp"
#include "scenery/DurkAnimation.hpp"
#include "scenery/SheepSmartAnimation.hpp"
#include "scenery/TapPlaneCollider.hpp"
#include "support/TestWorld.hpp"

namespace {

using roadkit::Game;
using roadkit::StepUntil;

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

using roadkit::ScreenOfCreature;
using roadkit::Sounds;
using roadkit::Tap;

// A null hit counts as not tappable, so a Raycast result can be passed in directly.
bool IsTappable(const engine::GameObject* g) {
    return g && (g->CompareTag("Animal") || g->CompareTag("AirFan"));
}

// Something drawn over the creature (another creature, the tractor) takes the taps where it covers it.
bool DrawnInFront(const engine::GameObject& hit, const engine::GameObject& creature) {
    // A tap area sits on a child of its creature and has no say in drawing, so the order is read
    // from the parent, or failing that from a renderer further down.
    const engine::GameObject* owner =
        hit.GetComponent<TapPlaneCollider>() ? &hit.transform().parent()->gameObject() : &hit;
    const engine::Renderer* theirs = owner->GetComponent<engine::Renderer>();
    if (!theirs) theirs = owner->GetComponentInChildren<engine::Renderer>();
    auto* mine = creature.GetComponent<engine::SpriteRenderer>();
    // Equal sorting orders do not count as in front, and neither does a creature without a sprite
    // of its own; the tap then has to reach the creature itself.
    return mine && theirs && theirs->sortingOrder > mine->sortingOrder;
}

// Every creature with a tap area is reached by a tap where it shows.
void ExpectEveryCreatureTakesTapsWhereItShows(const char* field) {
    for (auto* tap : engine::GameObject::FindObjectsOfType<TapPlaneCollider>()) {
        auto& creature = tap->transform().parent()->gameObject();
        const Vec2 at = ScreenOfCreature(creature);
        auto* cam = engine::Camera::main();
        // A creature outside the screen cannot be tapped, so it is passed over, not failed.
        if (at.x < 0 || at.y < 0 || at.x > cam->pixelWidth() || at.y > cam->pixelHeight()) continue;
        auto* hit = engine::UICamera::Raycast(at);
        // Passes when the hit belongs to the creature or to something drawn above it. Reaching
        // nothing fails.
        EXPECT_TRUE(hit && (hit->transform().IsChildOf(creature.transform()) || DrawnInFront(*hit, creature)))
            << field << ": a tap on " << creature.name() << " at (" << at.x << ", " << at.y << ") reaches "
            << (hit ? hit->name() : "nothing");
    }
}

// The middle row of the screen, where the recorded roads hold a finger to drive (right) or tap to
// back up (left), reaches no creature.
void ExpectTheDrivingRowIsFree(const char* field) {
    auto* cam = engine::Camera::main();
    // Samples 25 points from 2% to 98% of the width, 4% apart, at half height.
    for (float x = 0.02f; x < 1; x += 0.04f) {
        auto* g = engine::UICamera::Raycast({cam->pixelWidth() * x, cam->pixelHeight() * 0.5f});
        // The name is read when the check fails, and then g is known not to be null.
        EXPECT_FALSE(IsTappable(g)) << field << ": " << g->name() << " at " << x << " of the width";
    }
}

void ExpectNoWarningOfAMissingClipOrPicture(const engine::TestWorld& w) {
    roadkit::ExpectNothingMissing(w, {"no hook"});
}

}  // namespace

// Field 1: the child taps two cows in turn; field 2: drives to the pond holding the right half of the
// screen and taps a duck; field 3: the deer takes fright at the first sight of the tractor.
TEST(AnimalRoad, CowsDuckAndDeerAnswerTheChild) {
    engine::TestWorld world(Game());
    engine::Log::SetEnabled(true);
    App::Data()->ToolName = "";
    // Fields 2 and 3 as waste land: the red tractor drives there too.
    engine::Settings::SetString("scene2LandState", "Waste");
    engine::Settings::SetString("scene3LandState", "Waste");
    Sounds sounds;

    engine::SceneManager::LoadScene("car01");
    world.StepSeconds(1.5f);
    auto* camera = engine::GameObject::FindObjectOfType<CamereaTest>();
    ASSERT_NE(camera, nullptr);
    auto* cow1 = engine::GameObject::Find("Cow1");
    auto* cow2 = engine::GameObject::Find("Cow2");
    ASSERT_TRUE(cow1 && cow2);
    EXPECT_FALSE(camera->DontMoveGameObject.empty()) << "the cows in view hold the camera out";
    ExpectEveryCreatureTakesTapsWhereItShows("car01");
    ExpectTheDrivingRowIsFree("car01");

    auto* car = CarController::_instance.get();
    ASSERT_NE(car, nullptr);
    const float carX = car->transform().position().x;
    Tap(world, sounds, ScreenOfCreature(*cow1));
    auto* a = cow1->GetComponent<CowAnimation>();
    auto* b = cow2->GetComponent<CowAnimation>();
    EXPECT_TRUE(a->IsGotoRoom);
    EXPECT_GE(sounds.Prefix("cow_moo_"), 1) << "the tapped cow moos";
    // The list holds the one cow that is being called. Tapping the second cow below must replace
    // the entry, not add to it, and send the first back.
    ASSERT_EQ(CowAnimation::CwAmList.size(), 1u);
    EXPECT_EQ(CowAnimation::CwAmList[0].get(), a);
    ASSERT_NE(DriverAnimation::_instance.get(), nullptr);
    EXPECT_EQ(DriverAnimation::_instance->Drivetype, DriveType::Happy);
    // IsGotoRoom is set by the tap at once, whereas AmState follows later, hence the wait.
    world.StepSeconds(2.5f);
    EXPECT_EQ(a->AmState, AnimalState::GotoRoom);
    const int moos = sounds.Prefix("cow_moo_");
    Tap(world, sounds, ScreenOfCreature(*cow2));
    EXPECT_GT(sounds.Prefix("cow_moo_"), moos);
    ASSERT_EQ(CowAnimation::CwAmList.size(), 1u);
    EXPECT_EQ(CowAnimation::CwAmList[0].get(), b);
    EXPECT_TRUE(a->IsBackRoom) << "the first cow is sent back";
    EXPECT_NEAR(car->transform().position().x, carX, 0.2f) << "taps on cows never drive the tractor";

    engine::SceneManager::LoadScene("car02");
    world.Step();
    // The list is static and outlives the scene, so it has to be emptied when the cows go; one
    // frame after the load is all it gets.
    EXPECT_TRUE(CowAnimation::CwAmList.empty()) << "the cows left with their field";
    world.StepSeconds(1.5f);
    car = CarController::_instance.get();
    ASSERT_NE(car, nullptr);
    // Hold the right half until the pond is in view; no tappable creature lies under the finger.
    auto* cam = engine::Camera::main();
    // At 86% of the width and half height the finger lies in the right half, which drives, and on
    // the row checked to be free. Field 3 uses the same point again.
    const Vec2 hold{cam->pixelWidth() * 0.86f, cam->pixelHeight() * 0.5f};
    Input::InjectTouch(0, hold, TouchPhase::Began);
    std::vector<std::string> underFinger;
    // The finger stays down until Ended is injected, so the tractor keeps driving. Each frame
    // polls the sounds and notes a creature passing under the finger, since one there could take
    // the touch.
    ASSERT_TRUE(StepUntil(world, 20, [&] {
        sounds.Poll();
        auto* g = engine::UICamera::Raycast(hold);
        if (IsTappable(g)) underFinger.push_back(g->name());
        return car->transform().position().x > 13;
    }));
    Input::InjectTouch(0, hold, TouchPhase::Ended);
    EXPECT_TRUE(underFinger.empty()) << underFinger.front();
    EXPECT_GE(sounds.Prefix("duck_fly_away"), 1) << "ducks coming into view hop and call";
    // Wait for the ducks to swim again, then tap the nearest one.
    std::vector<DurkAnimation*> ducks = engine::GameObject::FindObjectsOfType<DurkAnimation>();
    ASSERT_TRUE(StepUntil(world, 4, [&] {
        return std::all_of(ducks.begin(), ducks.end(),
                           [](auto* d) { return d->durkstate == DuckState::Swming; });
    }));
    world.StepSeconds(0.5f);
    ExpectEveryCreatureTakesTapsWhereItShows("car02");
    ExpectTheDrivingRowIsFree("car02");
    DurkAnimation* duck = nullptr;
    // Picks the leftmost duck that is at least 50 pixels inside both edges, so that the tap lands
    // on the screen.
    for (auto* d : ducks) {
        const Vec2 at = ScreenOfCreature(d->gameObject());
        if (at.x > 50 && at.x < cam->pixelWidth() - 50 &&
            (!duck || d->transform().position().x < duck->transform().position().x))
            duck = d;
    }
    ASSERT_NE(duck, nullptr) << "a duck in view";
    // The prefix duck_ also matches duck_fly_away, so wing sounds are subtracted: five duck_
    // sounds with three of wings make two quacks.
    const int quacks = sounds.Prefix("duck_") - sounds.Prefix("duck_fly_away");
    const int wings = sounds.Prefix("duck_fly_away");
    Tap(world, sounds, ScreenOfCreature(duck->gameObject()));
    EXPECT_EQ(sounds.Prefix("duck_") - sounds.Prefix("duck_fly_away"), quacks + 1) << "a quack";
    EXPECT_EQ(duck->durkstate, DuckState::WaterFly);
    float flight = 0;
    ASSERT_TRUE(StepUntil(world, 5, [&] {
        sounds.Poll();
        flight += world.frame();
        return duck->durkstate != DuckState::WaterFly;
    }));
    // flight is the game time spent in the air. A flight of 2.4 s allows at most 2 + 1 = 3 wing
    // sounds, the extra one being that of the start.
    const int flaps = sounds.Prefix("duck_fly_away") - wings;
    EXPECT_GE(flaps, 1) << "wings heard in view";
    EXPECT_LE(flaps, static_cast<int>(flight) + 1) << "at most once a second";
    EXPECT_EQ(duck->durkstate, DuckState::DownLoad);

    engine::SceneManager::LoadScene("car03");
    world.StepSeconds(1.5f);
    ExpectEveryCreatureTakesTapsWhereItShows("car03");
    ExpectTheDrivingRowIsFree("car03");
    auto* deer = engine::GameObject::FindObjectOfType<DeerSmartAnimation>();
    ASSERT_NE(deer, nullptr);
    car = CarController::_instance.get();
    Input::InjectTouch(0, hold, TouchPhase::Began);
    ASSERT_TRUE(StepUntil(world, 20, [&] {
        sounds.Poll();
        auto* g = engine::UICamera::Raycast(hold);
        if (IsTappable(g)) underFinger.push_back(g->name());
        return deer->AmState == AnimalState::Jump;
    })) << "the deer takes fright";
    // Keeps the finger down one second more, so the run-away sound is counted before the release.
    world.StepSeconds(1);
    sounds.Poll();
    Input::InjectTouch(0, hold, TouchPhase::Ended);
    world.Step();
    EXPECT_TRUE(underFinger.empty()) << underFinger.front();
    EXPECT_GE(sounds.Prefix("deer_run_away"), 1);
    ExpectNoWarningOfAMissingClipOrPicture(world);
}
