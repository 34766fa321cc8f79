#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/MgrData.hpp"

// The settings store and the land-state file keep a land state as the words "Waste", "Already",
// "Pesticide" and "harvest" (case as written).

// The stored word of a land state.
std::string LandStateWord(LandState s);
// The land state a stored word names; none for any other text (case matters).
std::optional<LandState> LandStateFromWord(std::string_view word);
// The state that follows in the land cycle: Waste, Already, Pesticide, harvest, then Waste again.
LandState NextLandState(LandState s);
