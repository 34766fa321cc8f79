/*
 * Translates land states to and from their stored words and steps through the land cycle.
 * LandStateWord and LandStateFromWord have to use the same spellings, or a stored state cannot be
 * read back.
 */
#include "field/LandState.hpp"

std::string LandStateWord(LandState s) {
    switch (s) {
        case LandState::Waste:
            return "Waste";
        case LandState::Already:
            return "Already";
        case LandState::Pesticide:
            return "Pesticide";
        case LandState::harvest:
            return "harvest";
    }
    // Reached only by a value that no case lists; it is then stored as Waste.
    return "Waste";
}

std::optional<LandState> LandStateFromWord(std::string_view word) {
    if (word == "Waste") return LandState::Waste;
    if (word == "Already") return LandState::Already;
    if (word == "Pesticide") return LandState::Pesticide;
    if (word == "harvest") return LandState::harvest;
    return std::nullopt;
}

LandState NextLandState(LandState s) {
    switch (s) {
        case LandState::Waste:
            return LandState::Already;
        case LandState::Already:
            return LandState::Pesticide;
        case LandState::Pesticide:
            return LandState::harvest;
        case LandState::harvest:
            return LandState::Waste;
    }
    return LandState::Waste;
}
