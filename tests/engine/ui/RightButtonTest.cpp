#include <gtest/gtest.h>

#include "engine/ui/InputReplay.hpp"
#include "engine/ui/TouchFixture.hpp"

namespace engine::test {

// The right button is a button of its own: down, held and up on their frames, never a touch.
TEST(Input, RightButtonIsNoTouch) {
    TestWorld w;
    Input::InjectMouseButton(1, {30, 40}, true);
    Input::InjectMouseButton(1, {35, 40}, false);  // the release waits for the next frame
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 40}));
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), (Vec2{35, 40}));
    w.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
}

// A recording presses, drags and lets go of the right button.
TEST(InputReplay, RightButtonEvents) {
    TestWorld w;
    std::string err;
    auto r = InputReplay::Parse(
        "0 rdown 10 20\n0.05 rmove 60 20\n{\"t\": 0.1, \"type\": \"rup\", \"x\": 60, \"y\": 25}\n", &err);
    ASSERT_TRUE(r) << err;
    ASSERT_EQ(r->events().size(), 3u);
    EXPECT_EQ(r->events()[0].kind, InputReplay::Event::RightDown);
    r->Advance(0);
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    r->Advance(0.05);
    w.Step();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), (Vec2{60, 20}));
    r->Advance(0.1);
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::mousePosition(), (Vec2{60, 25}));
}

}  // namespace engine::test
