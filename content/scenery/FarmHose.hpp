#pragma once
#include "engine/Core.hpp"

// The garden hose of a farm field: from a tap by the barn to the animals' trough (field 1 only).
void PlaceFarmHose(engine::Scene& scene, int field);
