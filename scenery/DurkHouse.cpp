/*
 * Keeps a free-or-taken table for each bank and hands out a random free spot. Awake marks the
 * listed spots free, Reserve turns the drawn entry to false, and FreeSpot turns it back to true,
 * so a spot stays out of the draw in between.
 */
#include "scenery/DurkHouse.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"

namespace {
constexpr std::size_t kSpotsPerBank = 3;
}

void DurkHouse::Awake() {
    _instance = this;
    // Each bank is entered by its own length, so banks of different sizes read nothing out of range.
    for (const auto& s : UpTsAr)
        UpTs[s] = true;
    for (const auto& s : DownTsAr)
        DownTs[s] = true;
}

void DurkHouse::OnDestroy() {
    // Only the registered house clears the reference, so destroying another one leaves it in
    // place.
    if (_instance == this) _instance.Reset();
}

bool DurkHouse::Reserve(const std::vector<engine::Ref<engine::GameObject>>& spots,
                        std::map<engine::Ref<engine::GameObject>, bool>& table,
                        engine::Ref<engine::GameObject>& out) {
    std::vector<engine::Ref<engine::GameObject>> free;
    // A bank of two spots gives n = 2, one of five gives 3.
    const std::size_t n = std::min(spots.size(), kSpotsPerBank);
    for (std::size_t i = 0; i < n; ++i)
        if (auto it = table.find(spots[i]); spots[i] && it != table.end() && it->second)
            free.push_back(spots[i]);
    // Leaving before the draw keeps its range from being empty and leaves out as it was.
    if (free.empty()) return false;
    out = free[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(free.size())))];
    table[out] = false;
    return true;
}

bool DurkHouse::ReserveUpSpot() {
    return Reserve(UpTsAr, UpTs, ReservedUp);
}

bool DurkHouse::ReserveDownSpot() {
    return Reserve(DownTsAr, DownTs, ReservedDown);
}

engine::Ref<engine::GameObject> DurkHouse::TakeUpSpot() {
    return ReserveUpSpot() ? ReservedUp : engine::Ref<engine::GameObject>{};
}

engine::Ref<engine::GameObject> DurkHouse::TakeDownSpot() {
    return ReserveDownSpot() ? ReservedDown : engine::Ref<engine::GameObject>{};
}

void DurkHouse::FreeSpot(const engine::Ref<engine::GameObject>& spot, bool downSide) {
    auto& table = downSide ? DownTs : UpTs;
    // Looking the spot up, not indexing, keeps an unknown spot from being added to the table.
    if (auto it = table.find(spot); it != table.end()) it->second = true;
}
