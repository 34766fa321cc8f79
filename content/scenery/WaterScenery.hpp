#pragma once
#include <vector>

#include "engine/Core.hpp"

// The water, bridges, props and clouds placed in the farm fields and the screens. Each builder is
// called by one line from the scene that holds it.
namespace scenery_content {

// Field 3's lift bridge and the cliff it climbs, just past the field's flag (x 47).
inline constexpr float kField3LiftFrom = 49;  // left end of the platform at the bottom
inline constexpr float kField3CliffX = 57;    // foot of the cliff
inline constexpr float kField3CliffTop = 2;   // height of the plateau
inline constexpr float kField3PlateauTo = 65;  // the plateau slopes down to the plane's strip from here
// Field 4's ditch: the ground dips between these x; the plank bridge spans it.
inline constexpr float kField4DitchFrom = 40;
inline constexpr float kField4DitchTo = 50;
inline constexpr float kField4DitchDepth = 0.9f;
inline constexpr float kField4WaterY = -0.3f;  // the still surface

// The ground path of field 3 (with its cliff) and of field 4 (with its ditch), left to right.
std::vector<engine::Vec2> Field3Ground();
std::vector<engine::Vec2> Field4Ground();

// The water and bridge scenery of a farm field (1 to 4); nothing for a field without any.
void WaterScenery(engine::Scene& scene, int field);
// Drifting clouds: the farm weather sets (on every cloud of a set), the selection screen, the plane
// choice.
void SmartClouds(engine::GameObject& cloudSet);
void SelectScreenClouds(engine::GameObject& ui);
void PlaneScreenClouds(engine::GameObject& cloud);

// The splash particles "Scenery/WaterDrops" and the other scenery templates.
void RegisterWaterScenery();

}  // namespace scenery_content
