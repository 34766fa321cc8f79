/*
 * Drives buried items, the scarecrow, soil plots and the field's left border through their hooks
 * and checks what can be seen from outside. The tests build a TestWorld with field content, spawn
 * a template or load a scene, then send trigger, click or touch input and step time forward to
 * chosen moments. The item tests share BuryCoin, which hands back raw pointers. Where an object
 * destroys itself during the test, a Ref watches it instead, because a Ref turns false once its
 * object is gone.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/Scarecrow.hpp"
#include "field/SoilLand.hpp"
#include "field/UnderLandTool.hpp"

using engine::Vec3;

namespace {

// Raw pointers into the world that BuryCoin filled. They own nothing, and tool is no longer usable
// once the item has reached the bag.
struct Item {
    UnderLandTool* tool;
    engine::GameObject* bag;
    engine::BoxCollider2D* plough;
};

// The bag stands at (8, 3). The plough is never moved onto the coin: its collider is there to be
// passed straight to the item's trigger callbacks, so the pop does not depend on a physics
// contact.
Item BuryCoin(engine::TestWorld& w, Vec3 at) {
    auto* obj = engine::Templates::Instantiate("Items/Coin", at);
    auto& bag = w.Create("ToolsBag");
    bag.transform().SetPosition({8, 3, 0});
    auto& plough = w.Create("Plough");
    plough.SetTag("LidiTool");
    auto& box = plough.AddComponent<engine::BoxCollider2D>();
    box.SetTrigger(true);
    return {obj->GetComponent<UnderLandTool>(), &bag, &box};
}

int Order(const UnderLandTool& t) {
    return t.GetComponent<engine::SpriteRenderer>()->sortingOrder;
}

}  // namespace

// The jump goes from (3, 1) to (2, 0.7) in one second under -10. Its launch speed upward is -0.3 +
// 5 = 4.7, so half-way through the item is near 1 + 2.35 - 1.25 = 2.1, well above its start.
TEST(BuriedItem, ThePloughPopsItOutOntoItsLandingPoint) {
    engine::TestWorld world(fieldtest::WithContent());
    auto item = BuryCoin(world, {3, 1, 0});
    auto* sprite = item.tool->GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(sprite->enabled()) << "hidden in the ground";
    item.tool->OnTriggerStay2D(*item.plough);
    EXPECT_TRUE(item.tool->popped());
    EXPECT_TRUE(sprite->enabled());
    EXPECT_EQ(Order(*item.tool), 100);
    world.StepSeconds(0.5f);
    EXPECT_GT(item.tool->transform().position().y, 1.f) << "it jumps up first";
    world.StepSeconds(0.6f);
    EXPECT_FALSE(item.tool->IsRoutineRunning("JumpOut"));
    // Equality, not a near check, so a remainder from summing steps would show. BallisticTest has
    // to allow 10 * 0.02 * 0.5 = 0.1 in y for this same jump.
    EXPECT_EQ(item.tool->transform().position().xy(), engine::Vec2(2, 0.7f));
    // A second pass of the plough changes nothing.
    item.tool->OnTriggerEnter2D(*item.plough);
    // A second jump would be in mid-air after 0.2 s, so finding the item in place shows that none
    // began.
    world.StepSeconds(0.2f);
    EXPECT_EQ(item.tool->transform().position().xy(), engine::Vec2(2, 0.7f));
}

// The 1.2 s wait is longer than the flight of about one second that a popped item makes, so a
// flight started by mistake would have ended and the coin would be gone.
TEST(BuriedItem, ATapBeforeItPopsOnlyBouncesIt) {
    engine::TestWorld world(fieldtest::WithContent());
    auto item = BuryCoin(world, {3, 1, 0});
    item.tool->gameObject().SendMessage("OnClick");
    world.StepSeconds(1.2f);
    EXPECT_FALSE(item.tool->flying());
    EXPECT_NE(engine::GameObject::Find("Coin(Clone)"), nullptr);
}

TEST(BuriedItem, ATapSendsItIntoTheMovingBagOnce) {
    engine::TestWorld world(fieldtest::WithContent());
    auto item = BuryCoin(world, {3, 1, 0});
    item.tool->OnTriggerEnter2D(*item.plough);
    // Lets the one-second pop finish, so the taps meet an item that has landed.
    world.StepSeconds(1.1f);
    // The flight ends with the item destroyed, so from here on it is watched through a Ref.
    engine::Ref<UnderLandTool> tool = item.tool;
    item.tool->gameObject().SendMessage("OnClick");
    // Arrives in the same frame as the first tap and must not start another flight.
    item.tool->gameObject().SendMessage("OnClick");
    ASSERT_TRUE(tool->flying());
    // As a child of the bag the item is carried along by the bag's own motion, which the distance
    // check at the end relies on.
    EXPECT_EQ(tool->transform().parent(), &item.bag->transform());
    // The bag rides away on the tractor at 3 units per second.
    float elapsed = 0;
    bool ordered = false;
    // Holds the position from the last step in which the item still existed, since it cannot be
    // read afterwards.
    engine::Vec3 last = tool->transform().position();
    // The 1.5 s limit ends the loop if the item never arrives, and the checks below then fail
    // instead of the test hanging.
    while (tool && elapsed < 1.5f) {
        item.bag->transform().SetPosition(item.bag->transform().position() + Vec3(3 * world.frame(), 0, 0));
        world.Step();
        elapsed += world.frame();
        if (!tool) break;
        last = tool->transform().position();
        // Sampling starts at 0.3 s to leave a margin after the switch at 0.2 s. One sighting of
        // order 18 is enough.
        if (elapsed > 0.3f) ordered = ordered || Order(*tool) == 18;
    }
    EXPECT_FALSE(tool) << "the item is gone once it reaches the bag";
    EXPECT_TRUE(ordered) << "it moves behind the tractor after 0.2 s";
    EXPECT_NEAR(elapsed, 1.f, 0.1f);
    // Within a step of the bag: neither left behind nor carried ahead by the tractor's speed (3 units).
    EXPECT_NEAR(last.x, item.bag->transform().position().x, 0.3f);
    EXPECT_NEAR(last.y, 3, 0.25f);
}

// The checks fall at 0.9, 1.45, 1.6 and 2.2 s. Rising 5 in one second at acceleration 50 needs a
// launch of 5 - 25 = -20, so 0.45 s into the flight the height is -9 + 5.06, about -3.9.
TEST(Scarecrow, FliesAwayOnceWithOneWhoosh) {
    engine::TestWorld world(fieldtest::WithContent());
    auto* obj = engine::Templates::Instantiate("Field/ScareCrow", Vec3(2, 0, 0));
    engine::Ref<Scarecrow> crow = obj->GetComponent<Scarecrow>();
    crow->OnBecameVisible();
    crow->OnBecameVisible();
    world.StepSeconds(0.9f);
    EXPECT_EQ(crow->transform().position().xy(), engine::Vec2(2, 0)) << "it waits a second";
    world.StepSeconds(0.55f);
    ASSERT_TRUE(crow);
    EXPECT_FALSE(crow->whooshPlayed());
    EXPECT_LT(crow->transform().position().y, 0) << "it dips before it rises";
    world.StepSeconds(0.15f);
    ASSERT_TRUE(crow);
    EXPECT_TRUE(crow->whooshPlayed());
    world.StepSeconds(0.6f);
    EXPECT_FALSE(crow) << "gone after its flight";
}

TEST(SoilLand, WasteLandHidesOneItemOnASpotOfEachPlot) {
    engine::TestWorld world(fieldtest::WithContent());
    fieldtest::LoadField(world, "car01");
    for (const char* name : {"SoilLand1", "SoilLand2", "SoilLand3"}) {
        SCOPED_TRACE(name);
        auto* land = engine::GameObject::Find(name)->GetComponent<SoilLand>();
        ASSERT_EQ(land->items().size(), 1u);
        ASSERT_EQ(land->SaveRandomIndex.size(), 1u);
        auto& item = *land->items()[0];
        // The drawn index is read back from SaveRandomIndex, so the check holds for whichever spot
        // was picked.
        auto& spot = *land->ToolTs[static_cast<std::size_t>(land->SaveRandomIndex[0])];
        EXPECT_EQ(item.transform().position(), spot.transform().position());
        EXPECT_EQ(item.transform().parent()->gameObject().name(), "TooParent");
        EXPECT_TRUE(item.CompareTag("UnderGroundTool"));
    }
}

// With no spots to draw from, not even the TooParent holder is created.
TEST(SoilLand, APlotWithoutSpotsGetsNoItems) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& plot = world.Create("Plot").AddComponent<SoilLand>();
    world.StepSeconds(0.5f);
    EXPECT_TRUE(plot.items().empty());
    EXPECT_EQ(engine::GameObject::Find("TooParent"), nullptr);
}

TEST(LeftBorder, TheTractorBrakesThereAndCannotBeSteeredLeftUntilItLeaves) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01");
    fieldtest::Press(world, 0, fieldtest::ScreenLeft());
    ASSERT_TRUE(fieldtest::StepUntil(world, 10, [&] { return !car.CanLeftMove; }));
    EXPECT_EQ(car.carstate, CarState::DrafCar);
    // Lifting and pressing again makes this a new tap, so the border is shown to refuse fresh
    // input and not just to stop the finger already held.
    fieldtest::Release(world, 0, fieldtest::ScreenLeft());
    fieldtest::Press(world, 0, fieldtest::ScreenLeft());
    EXPECT_EQ(car.carstate, CarState::DrafCar) << "leftward taps are refused at the border";
    fieldtest::Release(world, 0, fieldtest::ScreenLeft());
    fieldtest::Press(world, 0, fieldtest::ScreenRight());
    EXPECT_EQ(car.carstate, CarState::RightMove);
    ASSERT_TRUE(fieldtest::StepUntil(world, 3, [&] { return car.CanLeftMove; }));
}
