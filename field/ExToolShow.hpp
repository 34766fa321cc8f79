#pragma once
#include <vector>

#include "engine/core/Component.hpp"

// On the farm vehicle: shows the tool that was chosen in the factory.
class ExToolShow : public engine::Component {
public:
    // The tool objects on the vehicle (inactive at start), named as the factory's parts.
    std::vector<engine::Ref<engine::GameObject>> Tools;

    void ShowChosenTool();

protected:
    void Start() override { ShowChosenTool(); }
};
