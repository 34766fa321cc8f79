#pragma once
// Places in the farm fields that more than one scenery builder uses. World units; z is depth (larger
// is farther from the camera, behind the tractor's plane at z 0).

namespace scenery_spots {

// Field 2's pond, behind the strip: the water surface, the ducks that swim on it, the duck house on
// its right bank, the frog and the fish.
struct Pond {
    float left, right;  // x of the banks
    float surfaceY;     // y of the still surface
    float bottomY;      // y of the pond floor
    float z;            // depth of the whole pond group
};
inline constexpr Pond kField2Pond{10.f, 22.f, -0.1f, -1.4f, 4.f};
inline constexpr float kField2DuckHouseX = 24.5f;

}  // namespace scenery_spots
