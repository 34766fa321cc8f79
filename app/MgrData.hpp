#pragma once
#include <string>

#include "engine/Core.hpp"

// Land state of a field; stored as these same words.
enum class LandState { Waste = 1, Already = 2, Pesticide = 3, harvest = 4 };
enum class Weather { Sun = 0, Wind = 1, Rain = 2 };
// The crops; the member names are also the crop words stored in the land records.
enum class SeedKind {
    Corn = 0,
    Wheat = 1,
    Soybean = 2,
    Carrot = 3,
    Chili = 4,
    Cotton = 5,
    Sunflower = 6,
    Saccharum = 7
};

// The child's choices carried from screen to screen (on the child "MgrData" of the "App" template).
// Kept for the whole run, never stored between runs.
class MgrData : public engine::Component {
public:
    LandState landState = LandState::Waste;  // of the chosen field
    std::string SeedName;                    // crop chosen at sowing
    std::string PlaneName = "yellowplane";   // template of the chosen plane
    Weather wheater = Weather::Sun;          // of the chosen field
    std::string SceneName = "car01";         // farm scene loaded after the factory or the plane choice
    std::string ToolName;                    // object name of the chosen vehicle part
};
