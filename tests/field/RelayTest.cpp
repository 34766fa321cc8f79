/*
 * Checks components that pass engine messages on to subscribers, and a range object that switches
 * another object on or off as it comes into view. Clicks and visibility changes are raised by
 * hand, through SendMessage or a direct handler call, so no real input or drawing is needed. Each
 * test builds its own world and objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "field/AssemblyControl.hpp"
#include "field/Collider2DEvent.hpp"
#include "field/VisibleEvent.hpp"
#include "field/VisibleRange.hpp"
#include "support/TestWorld.hpp"

TEST(Relays, GetTwiceGivesTheSameRelay) {
    engine::TestWorld world;
    auto& obj = world.Create("Wheel");
    EXPECT_EQ(&Collider2DEvent::Get(obj), &Collider2DEvent::Get(obj));
    EXPECT_EQ(&AssemblyControl::Get(obj), &AssemblyControl::Get(obj));
    EXPECT_EQ(&VisibleEvent::GetOrAdd(obj), &VisibleEvent::GetOrAdd(obj));
    // Equal addresses alone would not rule out a stray second component, so the count is checked
    // as well.
    EXPECT_EQ(obj.GetComponents<Collider2DEvent>().size(), 1u);
}

TEST(Relays, SubscribersRunInSubscriptionOrderWithTheRelaysObject) {
    engine::TestWorld world;
    auto& button = world.Create("Go");
    std::vector<std::string> calls;
    auto& relay = AssemblyControl::Get(button);
    relay.OnClickEnent.Add([&](engine::GameObject& g) { calls.push_back("first " + g.name()); });
    relay.OnClickEnent.Add([&](engine::GameObject& g) { calls.push_back("second " + g.name()); });
    button.SendMessage("OnClick");
    EXPECT_EQ(calls, (std::vector<std::string>{"first Go", "second Go"}));
}

TEST(Relays, VisibilityEventsStopWhenTheRelayIsDisabled) {
    engine::TestWorld world;
    auto& obj = world.Create("Cow");
    auto& relay = VisibleEvent::GetOrAdd(obj);
    int shown = 0, hidden = 0;
    relay.Event_BecameVisible.Add([&] { ++shown; });
    relay.Event_BecameInvisible.Add([&] { ++hidden; });
    relay.OnBecameVisible();
    relay.OnBecameInvisible();
    // The handler is called directly after this, so the relay itself has to check its enabled
    // state; shown stays at 1 although OnBecameVisible ran twice.
    relay.SetEnabled(false);
    relay.OnBecameVisible();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST(VisibleRange, AnEditorTargetIsKeptAndFollowsVisibility) {
    engine::TestWorld world;
    auto& parent = world.Create("Tree");
    auto& chosen = world.Create("Bird");
    auto& range = world.Create("Range");
    range.transform().SetParent(&parent.transform());
    auto& vr = range.AddComponent<VisibleRange>();
    // Must be set before the first Step, since a range that starts without a target takes its
    // parent instead, as the next test shows.
    vr._Target = &chosen;
    world.Step();
    // Nothing draws it yet: the target is off, the parent untouched.
    EXPECT_FALSE(chosen.activeSelf());
    EXPECT_TRUE(parent.activeSelf());
    // The name's prefix shows the state: dashes while hidden, zeros once visible.
    EXPECT_EQ(range.name(), "( -  - )   Range");
    ASSERT_NE(range.transform().parent(), nullptr);
    EXPECT_EQ(range.transform().parent()->gameObject().name(), "Visible Root");
    vr.OnBecameVisible();
    EXPECT_TRUE(chosen.activeSelf());
    EXPECT_EQ(range.name(), "( 0 0 )   Range");
}

TEST(VisibleRange, WithoutATargetTheParentIsSwitched) {
    engine::TestWorld world;
    auto& parent = world.Create("Duck");
    auto& range = world.Create("Range");
    range.transform().SetParent(&parent.transform());
    range.AddComponent<VisibleRange>();
    world.Step();
    EXPECT_FALSE(parent.activeSelf());
    // Were the range still a child of Duck, switching Duck off would make it inactive in the
    // hierarchy too.
    EXPECT_TRUE(range.activeInHierarchy()) << "the range itself must stay awake to see the change";
}
