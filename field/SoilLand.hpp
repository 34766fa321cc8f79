#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

class SceneData;

// One land plot of a field (a trigger tagged "SoilGround"). On waste land it hides buried items on some
// of its spots; on harvest land it may carry a scarecrow.
class SoilLand : public engine::Component {
public:
    // How many items this plot hides (drawn at start).
    int itemCount = 1;
    // Ploughed: set when the plough leaves the strip over this plot; read by the seeders.
    bool farming = false;
    bool Growed = false;
    // Spots where items or the scarecrow may stand.
    std::vector<engine::Ref<engine::GameObject>> ToolTs;
    std::vector<std::string> itemNames{"Coin", "Key", "Ring", "Screw", "Screwdriver", "Trowel", "Wood"};
    // The chosen spots, in the order chosen.
    std::vector<int> SaveRandomIndex;
    engine::Ref<engine::GameObject> LeftTriggerTs;
    engine::Ref<engine::GameObject> RightTriggerTs;
    // The scarecrow's height above its spot.
    float AddScareScrowY = 0;

    // The items placed (empty until the picker has finished).
    const std::vector<engine::Ref<engine::GameObject>>& items() const { return items_; }

protected:
    void Start() override;

private:
    engine::Routine PickSpots();
    void PlaceItems();
    void PlaceScarecrow();
    engine::Ref<SceneData> data_;
    std::vector<engine::Ref<engine::GameObject>> items_;
};
