#pragma once
#include "engine/Core.hpp"

// Reports the visit of the scene that carries it: "Enter_<scene>" when enabled, "Exit_<scene>" when
// destroyed, each with the active scene's name (the carrier's own scene while scenes are swapped).
class FireBaseLog : public engine::Component {
protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::string SceneName() const;
};
