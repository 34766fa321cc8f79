#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view into the world. It looks along +z from its position (larger z is farther away).
// Orthographic: `orthographicSize` world units from the centre to the top of the screen.
// Perspective: `fieldOfView` degrees from bottom to top; something nearer the camera (a smaller z
// distance in front of it) looks larger, so moving the camera in depth zooms.
// Screen points are pixels with the origin at the bottom-left and y up; their z is the distance in
// front of the camera in world units.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.f;
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0;  // cameras draw in increasing depth
    std::uint32_t cullingMask = 0xffffffffu;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3(screen, 0)); }

    // Screen pixels per world unit at a distance in front of the camera (0 or less behind it).
    float PixelsPerUnitAt(float distance) const;
    // The world rectangle seen at a distance in front of the camera (axis-aligned when not rotated).
    Rect ViewRectAt(float distance) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t order_ = 0;
};

}  // namespace engine
