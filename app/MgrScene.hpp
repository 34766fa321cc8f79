#pragma once
#include "engine/Core.hpp"

// Base of each scene's controller: registers itself with App as soon as it is created, so
// App::Scene() returns it from then on.
class MgrScene : public engine::Component {
protected:
    void Awake() override;
};
