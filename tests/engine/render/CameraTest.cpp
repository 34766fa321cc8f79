/*
 * Checks which camera counts as main, how points map between world and screen, and how the screen
 * size follows the backend. The z of a screen point is its depth in front of the camera, which the
 * way back to the world needs.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderFixture.hpp"

namespace engine::test {

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    TestWorld w;
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& other = w.Create("Other");
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& a = MakeCamera(w);
    Camera& b = MakeCamera(w);
    EXPECT_EQ(Camera::main(), &a);
    // Switching off the object is enough to pass the role to the next tagged camera.
    a.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &b);
}

TEST(Camera, ScreenYIsUpAndMatchesTheWorld) {
    TestWorld w;  // 1280 x 720
    Camera& cam = MakeCamera(w, Color::Black(), 5, {2, 1});
    // 72 px per unit; the camera looks at (2, 1).
    Vec3 s = cam.WorldToScreenPoint({3, 2, 0});
    // One unit right of and above the camera's centre, so 72 px past the middle: (712, 432).
    EXPECT_NEAR(s.x, 640 + 72, 1e-3);
    EXPECT_NEAR(s.y, 360 + 72, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // 640 / 72 is 8.89 units to the left and 360 / 72 is 5 down, giving (-6.89, -4, 0).
    Vec3 world = cam.ScreenToWorldPoint({0, 0, 10});  // bottom-left corner
    EXPECT_NEAR(world.x, 2 - 640 / 72.f, 1e-3);
    EXPECT_NEAR(world.y, 1 - 5, 1e-3);
    EXPECT_NEAR(world.z, 0, 1e-4);
}

TEST(Camera, PerspectiveRoundTripAndRay) {
    TestWorld w;
    Camera& cam = MakeCamera(w);
    cam.orthographic = false;
    cam.fieldOfView = 60;
    // The points lie at different depths, because perspective scales x and y by depth.
    const Vec3 points[] = {{0, 0, 0}, {3, -2, 0}, {-1, 4, 20}, {0.5f, 0.5f, -7}};
    for (Vec3 p : points) {
        Vec3 s = cam.WorldToScreenPoint(p);
        Vec3 back = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
        // The ray through the point's screen position passes through the point.
        Ray r = cam.ScreenPointToRay(Vec2(s.x, s.y));
        // Solves origin.z + t * direction.z = p.z, which leaves x and y to compare.
        float t = (p.z - r.origin.z) / r.direction.z;
        Vec3 hit = r.GetPoint(t);
        EXPECT_NEAR(hit.x, p.x, 1e-3);
        EXPECT_NEAR(hit.y, p.y, 1e-3);
    }
    // Moving the camera nearer zooms in.
    float before = cam.PixelsPerUnitAt(10);
    // Half the distance shows half the height, so a unit covers twice as many pixels.
    EXPECT_NEAR(cam.PixelsPerUnitAt(5), before * 2, 1e-3);
}

TEST(Camera, ScreenSizeFollowsTheBackend) {
    TestWorld w;
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    Screen::SetResolution(1920, 886);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_NEAR(Screen::aspect(), 1920.f / 886.f, 1e-5);
    RenderModule::Get()->Reset(RendererKind::Headless, 320, 180);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screenshot::Capture()->height(), 180);
}

}  // namespace engine::test
