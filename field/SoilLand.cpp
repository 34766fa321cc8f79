/*
 * Dresses a land plot once at start according to the current land state: buried items on waste
 * land, perhaps a scarecrow on harvest land, nothing otherwise. Items take two stages, since
 * PickSpots first gathers distinct spot indexes, possibly over several fixed steps, and then
 * PlaceItems creates the objects.
 */
#include "field/SoilLand.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "field/SceneData.hpp"

void SoilLand::Start() {
    // A whole number from 1 with the upper bound 2 excluded.
    itemCount = engine::Random::RangeExclusive(1, 2);
    // Fetched before the switch because both placing methods look up their templates through it.
    data_ = engine::GameObject::FindObjectOfType<SceneData>();
    switch (App::Data()->landState) {
        case LandState::Waste:
            if (!ToolTs.empty()) StartRoutine("PickSpots", PickSpots());
            break;
        case LandState::harvest:
            PlaceScarecrow();
            break;
        default:
            break;
    }
}

engine::Routine SoilLand::PickSpots() {
    // A plot with fewer spots than items fills every spot it has.
    const auto wanted =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(itemCount, 0)), ToolTs.size());
    // Draws again until enough different indexes are found. This can end only because wanted never
    // exceeds the number of spots: 3 items on 2 spots give wanted 2.
    while (SaveRandomIndex.size() < wanted) {
        int i = engine::Random::RangeExclusive(0, static_cast<int>(ToolTs.size()));
        if (std::find(SaveRandomIndex.begin(), SaveRandomIndex.end(), i) == SaveRandomIndex.end())
            SaveRandomIndex.push_back(i);
        // Waits only if another draw is needed, so a single item is placed without a pause.
        if (SaveRandomIndex.size() < wanted) co_await engine::NextFixedStep{};
    }
    PlaceItems();
}

void SoilLand::PlaceItems() {
    auto& parent = engine::GameObject::Create("TooParent", &gameObject().scene());
    for (int i : SaveRandomIndex) {
        auto& spot = ToolTs[static_cast<std::size_t>(i)];
        if (!spot || itemNames.empty()) continue;
        // Names are drawn separately for each spot, so two spots may get the same item. A name
        // without a registered template leaves its spot empty.
        const auto& name = itemNames[static_cast<std::size_t>(
            engine::Random::RangeExclusive(0, static_cast<int>(itemNames.size())))];
        std::string templ = data_ ? data_->FindUnderLandTool(name) : "";
        if (templ.empty()) continue;
        if (auto* item = engine::Templates::Instantiate(templ, spot->transform().position())) {
            item->transform().SetParent(&parent.transform(), true);
            items_.push_back(item);
        }
    }
}

void SoilLand::PlaceScarecrow() {
    if (ToolTs.empty() || !data_ || data_->ScareCrow.empty() || engine::Random::Chance() != 1) return;
    auto& spot =
        ToolTs[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(ToolTs.size())))];
    // An empty reference ends the attempt; no other spot is drawn.
    if (!spot) return;
    engine::Vec3 at = spot->transform().position() + engine::Vec3(0, AddScareScrowY, 0);
    at.z = 0;
    engine::Templates::Instantiate(data_->ScareCrow, at);
}
