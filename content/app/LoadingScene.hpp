#pragma once
#include "engine/Core.hpp"

// The scene "Loading" shown between two scenes by the loading flows.
void BuildLoadingScene(engine::Scene& scene);
