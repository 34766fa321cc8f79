/*
 * Reads the land state once, in Awake, so a state that changes later does not alter the terrain
 * through this code.
 */
#include "scenery/PhysicsMaterialChange.hpp"

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "engine/physics/EdgeCollider2D.hpp"

void PhysicsMaterialChange::ClearTerrainMaterial() {
    if (!Terrain) return;
    // The empty optional takes the collider's own material away.
    Terrain->SetSharedMaterial(std::nullopt);
    Terrain->SetEnabled(true);
}

void PhysicsMaterialChange::Awake() {
    Terrain = GetComponent<engine::EdgeCollider2D>();
    MgrData* data = App::Data();
    // Without an edge collider or the data manager, the terrain stays as built.
    if (!Terrain || !data) return;
    switch (static_cast<int>(data->landState)) {
        case static_cast<int>(LandState::Waste):
        case static_cast<int>(LandState::harvest):
            ClearTerrainMaterial();
            break;
        case static_cast<int>(LandState::Already):
        case static_cast<int>(LandState::Pesticide):
            Terrain->SetEnabled(true);
            break;
        default:
            break;
    }
}
