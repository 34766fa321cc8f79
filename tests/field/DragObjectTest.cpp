/*
 * Checks finger dragging of a free object and of a layer that is held inside a range. The drag
 * tests pass rays from a fixed eye straight to OnDrag, so no real camera or touch input takes
 * part. A press fixes the finger that owns the drag, its first drag event only sets the reference
 * point, and later ones move the object by the finger's offset. FitRangeToView runs before a layer
 * is dragged, since it works out the limits for the clamping.
 */
#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "field/DragObject.hpp"
#include "field/DragRangeObject.hpp"
#include "support/TestWorld.hpp"

using engine::Vec3;

namespace {

// A camera at depth -10 looking along +z; the ray through a world point (x, y) on the plane z 0.
const Vec3 kEye{0, 0, -10};
// The direction is normalised, so only its angle carries the point: (3, 3) gives (3, 3, 10)
// divided by its length, which meets z 0 at (3, 3).
Vec3 RayTo(float x, float y) {
    Vec3 d = Vec3(x, y, 0) - kEye;
    return d / d.Length();
}

// The object is created in the world passed in, so the returned reference must not be used after
// that world is gone.
template <class T>
T& Part(engine::TestWorld& w, Vec3 at = {}) {
    auto& g = w.Create("Part");
    g.transform().SetPosition(at);
    return g.AddComponent<T>();
}

}  // namespace

TEST(DragObject, FollowsTheFingerScaledPerLocalAxis) {
    struct Case {
        engine::Vec2 scale;
        float rotation;
        Vec3 expect;
    };
    // The finger moves by (2, 1). At 90 degrees scale (1, 0) keeps only the upward part of that,
    // so the result is (0, 1).
    const Case cases[] = {
        {{1, 1}, 0, {2, 1, 0}},
        {{0, 0}, 0, {0, 0, 0}},
        {{1, 0}, 0, {2, 0, 0}},
        {{1, 0}, 90, {0, 1, 0}},  // the object's local x points up the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale.x << "," << c.scale.y << " rot " << c.rotation);
        engine::TestWorld world;
        auto& drag = Part<DragObject>(world);
        drag.transform().SetLocalRotation(c.rotation);
        drag._DragScale = c.scale;
        drag.OnPress(true, 1, {0, 0, 0});
        drag.OnDrag(1, kEye, RayTo(0, 0));
        drag.OnDrag(1, kEye, RayTo(2, 1));
        Vec3 p = drag.transform().position();
        EXPECT_NEAR(p.x, c.expect.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expect.y, 1e-4f);
        EXPECT_NEAR(p.z, 0, 1e-6f);
    }
}

TEST(DragObject, TheFirstDragEventOfAPressNeverMoves) {
    engine::TestWorld world;
    auto& drag = Part<DragObject>(world);
    drag.OnPress(true, 1, {0, 0, 0});
    drag.OnDrag(1, kEye, RayTo(3, 3));
    EXPECT_EQ(drag.transform().position(), Vec3(0, 0, 0));
    EXPECT_NEAR(drag._CurrentPos.x, 3, 1e-4f);
}

TEST(DragObject, ASecondFingerIsIgnoredWhileTheFirstHolds) {
    engine::TestWorld world;
    auto& drag = Part<DragObject>(world);
    drag.OnPress(true, 1, {0, 0, 0});
    drag.OnPress(true, 2, {0, 0, 0});
    drag.OnDrag(1, kEye, RayTo(0, 0));
    // Finger 2 travels 4 units between its two events, which would move the object if its press
    // had taken over the hold.
    drag.OnDrag(2, kEye, RayTo(0, 0));
    drag.OnDrag(2, kEye, RayTo(4, 0));
    EXPECT_EQ(drag.transform().position(), Vec3(0, 0, 0));
    drag.OnPress(false, 2, {});
    EXPECT_TRUE(drag.pressed()) << "only the pressing finger releases";
    drag.OnDrag(1, kEye, RayTo(1, 0));
    EXPECT_NEAR(drag.transform().position().x, 1, 1e-4f);
}

TEST(DragObject, DisablingDropsTheHold) {
    engine::TestWorld world;
    auto& drag = Part<DragObject>(world);
    drag.OnPress(true, 1, {0, 0, 0});
    // A press does not survive switching the object off and on, so the drags that follow without a
    // new press move nothing.
    drag.gameObject().SetActive(false);
    drag.gameObject().SetActive(true);
    EXPECT_FALSE(drag.pressed());
    drag.OnDrag(1, kEye, RayTo(0, 0));
    drag.OnDrag(1, kEye, RayTo(2, 0));
    EXPECT_EQ(drag.transform().position(), Vec3(0, 0, 0));
}

TEST(DragRangeObject, RangesFitTheView) {
    // View of orthographic size 5 at aspect 16:9 is 17.78 x 10.
    struct Case {
        engine::Vec2 moveRange;
        DragSide side;
        engine::Vec2 xRange, yRange;
        float startX;
    };
    // The view width, about 17.78. A range wider by 4 leaves 2 to either side, so around the
    // centre x of 1 the limits are -1 and 3; the height, 14 against 10, gives 0 to 4 around 2.
    // Smaller ranges collapse to the centre.
    const float w = 2 * 5 * 16.f / 9.f;
    const Case cases[] = {
        {{10, 8}, DragSide::Center, {1, 1}, {2, 2}, 0},
        {{w, 8}, DragSide::Center, {1, 1}, {2, 2}, 0},  // equal to the view: half is 0
        {{w + 4, 14}, DragSide::Center, {-1, 3}, {0, 4}, 0},
        {{w + 4, 14}, DragSide::Right, {-1, 3}, {0, 4}, -2},
        {{w + 4, 14}, DragSide::Left, {-1, 3}, {0, 4}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.moveRange.x << " side " << int(c.side));
        engine::TestWorld world;
        auto& layer = Part<DragRangeObject>(world);
        layer._MoveRange = c.moveRange;
        // Right starts the layer at -2 and Left at 2, half of the 4 extra units; Center leaves it
        // at 0, where it was created.
        layer._Side = c.side;
        layer._CenterPos = {1, 2, 0};
        layer.FitRangeToView(5, 16.f / 9.f);
        EXPECT_NEAR(layer.xRange().x, c.xRange.x, 1e-4f);
        EXPECT_NEAR(layer.xRange().y, c.xRange.y, 1e-4f);
        EXPECT_NEAR(layer.yRange().x, c.yRange.x, 1e-4f);
        EXPECT_NEAR(layer.yRange().y, c.yRange.y, 1e-4f);
        EXPECT_NEAR(layer.transform().position().x, c.startX, 1e-4f);
    }
}

TEST(DragRangeObject, DragsAreClampedAndANarrowRangePinsX) {
    engine::TestWorld world;
    auto& layer = Part<DragRangeObject>(world, {0, 0, 0});
    // The height allows (40 - 10) / 2 = 15 above and below the centre, so a finger at 30 stops at
    // 15. The width of 4 is less than the view's, so x has a single allowed value.
    layer._MoveRange = {4, 40};  // narrower than the view, taller than it
    layer._CenterPos = {1, 0, 0};
    layer.FitRangeToView(5, 16.f / 9.f);
    layer.OnPress(true, 1, {0, 0, 0});
    layer.OnDrag(1, kEye, RayTo(0, 0));
    layer.OnDrag(1, kEye, RayTo(3, 30));
    EXPECT_NEAR(layer.transform().position().x, 1, 1e-4f) << "x jumps to the centre";
    EXPECT_NEAR(layer.transform().position().y, 15, 1e-4f) << "y stops at the range's top";
    EXPECT_EQ(layer._CurrentPos, Vec3()) << "the range variant does not record the finger point";
}

TEST(DragRangeObject, NotOrthographicWarnsButStillFits) {
    engine::TestWorld world;
    auto& layer = Part<DragRangeObject>(world);
    layer._MoveRange = {100, 100};
    layer.FitRangeToView(5, 1, false);
    EXPECT_TRUE(world.SawWarning("Main camera is not orthographic camera!"));
    EXPECT_GT(layer.xRange().y, layer.xRange().x);
}

TEST(DragRangeObject, PansByTheFingersOwnOffsetWhateverTheDragScale) {
    struct Case {
        engine::Vec2 scale;
        float rotation;
    };
    // A DragObject with scale (0, 0) would stay put, and one turned by 90 degrees with scale (1,
    // 0) would move only up. The layer moves by (2, 1) in all three cases.
    const Case cases[] = {{{1, 1}, 0}, {{0, 0}, 0}, {{1, 0}, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale.x << "," << c.scale.y << " rot " << c.rotation);
        engine::TestWorld world;
        auto& layer = Part<DragRangeObject>(world);
        layer.transform().SetLocalRotation(c.rotation);
        layer._DragScale = c.scale;
        layer._MoveRange = {100, 100};
        layer.FitRangeToView(5, 16.f / 9.f);
        layer.OnPress(true, 1, {0, 0, 0});
        layer.OnDrag(1, kEye, RayTo(0, 0));
        layer.OnDrag(1, kEye, RayTo(2, 1));
        EXPECT_NEAR(layer.transform().position().x, 2, 1e-4f);
        EXPECT_NEAR(layer.transform().position().y, 1, 1e-4f);
    }
}

TEST(DragRangeObject, ResetPositionAnswersItsNameFromTheScene) {
    engine::TestWorld world;
    auto& layer = Part<DragRangeObject>(world, {1, 2, 0});
    layer._MoveRange = {100, 100};
    layer.FitRangeToView(5, 16.f / 9.f);
    layer.OnPress(true, 1, {0, 0, 0});
    layer.OnDrag(1, kEye, RayTo(0, 0));
    layer.OnDrag(1, kEye, RayTo(3, 1));
    ASSERT_NEAR(layer.transform().position().x, 4, 1e-4f);
    // The message finds the method by its name string, so that name must stay the same. Dragging
    // moved the layer from x 1 to 4, and the reset restores the starting place exactly.
    layer.gameObject().SendMessage("ResetPosition");
    EXPECT_EQ(layer.transform().localPosition(), Vec3(1, 2, 0));
}
