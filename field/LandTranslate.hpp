#pragma once
#include <vector>

#include "engine/core/Component.hpp"

// Re-arms the soil triggers that the tools use up, when the vehicle passes it.
class LandTranslate : public engine::Component {
public:
    engine::Ref<engine::GameObject> TransLateTs;
    bool armed = true;
    std::vector<engine::Ref<engine::GameObject>> SoilTrigger;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine Rearm();
};
