#pragma once
#include "engine/core/Component.hpp"

// A ripe crop piece of a field to harvest (tagged "OldSeed"). When a harvester's collector (a collider
// tagged "GetSeed") reaches it, it snaps to the collector's height, rides along with the tool, plays
// its pick-up animation and is gone 1.05 s later.
class SeedBeget : public engine::Component {
public:
    // The particle harvester's emission on touching ripe crop.
    int speed = 10;
    // Play the piece's particles (a puff of earth) when it is picked up.
    bool IsCarrot = false;
    // A sugar-cane piece: its pick-up animation follows the harvest tool that cut it.
    bool IsSaccharumLand = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
