#pragma once
#include <optional>
#include <string>
#include <string_view>

// The land state of a farm field. The settings store and the land-state file keep it as the words
// "Waste", "Already", "Pesticide" and "harvest" (case as written).
enum class LandState { Waste = 1, Already = 2, Pesticide = 3, harvest = 4 };

// The stored word of a land state.
std::string LandStateWord(LandState s);
// The land state a stored word names; none for any other text (case matters).
std::optional<LandState> LandStateFromWord(std::string_view word);
// The state that follows in the land cycle: Waste, Already, Pesticide, harvest, then Waste again.
LandState NextLandState(LandState s);
