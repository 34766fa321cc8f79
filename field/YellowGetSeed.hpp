#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/MgrData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "field/HarvestLoop.hpp"

namespace engine {
class ParticleSystem;
}  // namespace engine
class SceneData;

// The produce harvester. Between a field's plot start and plot end it holds the vehicle at harvest speed
// and runs the crop's routine, which throws pieces of produce ("GetCorn", ...) out of the attachment one
// after another: each ripe crop piece touched sets it working at short intervals; the intervals lengthen
// while the vehicle stands, coasts or leaves the crop behind until the harvester idles; after the plot
// end a last few pieces come out at lengthening intervals, then the vehicle gets its speed back. Pieces
// come from a pool keyed by object name and go back to it when they have landed.
class YellowGetSeed : public engine::Component {
public:
    // How one crop's routine paces its pieces.
    struct Crop {
        const char* routine;
        const char* produce;
        int slot;
        float endRate, endLimit, endReset;
        float awayLimit;
        float stopRate, stopLimit, stopReset;
        float coastRate;
    };
    static const std::array<Crop, 8>& Crops();
    // The crop of a seed name (matched exactly); null for any other name.
    static const Crop* FindCrop(std::string_view seedName);

    SeedKind seedps = SeedKind::Carrot;
    // Parent of the produce pieces.
    engine::Ref<engine::GameObject> Ts;
    // Intervals between two pieces, one slot per group of crops.
    std::array<float, 3> timer{0.2f, 0.1f, 0.1f};
    // World point at which a piece is placed.
    engine::Vec3 Pos{};
    // The point of the attachment that Pos follows (read at each piece); none keeps Pos as set.
    engine::Ref<engine::GameObject> PosTs;
    // Landed pieces waiting for reuse, by object name.
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> PoolList;

    void StartHarvestForLane();
    void StartHarvestForKind();
    void SpawnProduce(const std::string& name, engine::Vec3 scale);
    void ReturnToPool(engine::GameObject& piece);
    void SlowDown();
    void RestoreSpeed();
    void CheckSpeedZone();
    void PlayHarvestSound();
    void StopHarvestSound();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool IsIdle = true;
    bool IsEnding = false;
    // A crop routine of this harvester is running.
    bool harvesting() const;
    bool soundStopped() const { return HarvestLoop.stopped; }
    // Pieces made from templates, and pieces sent out (made or reused), so far.
    int madeCount() const { return made_; }
    int spawnedCount() const { return spawned_; }
    int lineNumber() const { return LineNumber; }
    void SetLineNumber(int line) { LineNumber = line; }
    float savedMaxSpeed() const { return SavedMaxSpeed; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine Harvest(Crop crop);
    void StartCrop(const Crop& crop);

    float SavedMaxSpeed = 0;
    float SavedMaxForce = 0;
    engine::Ref<engine::GameObject> LastSoilGround;
    float RipeCropX = 0;
    engine::Ref<SceneData> LandRecord;
    int LineNumber = 1;
    float PlotStartX = 0;
    bool SpeedUpPlayed = true;
    // The harvester loop and whether it is stopped.
    ::HarvestLoop HarvestLoop;
    int made_ = 0;
    int spawned_ = 0;
};

// One piece of produce thrown out by the produce harvester. It flies along its position tween; when it
// lands (CornDrop, at the end of the flight) it hides and bursts into its puff, and 0.7 s later it goes
// back to the harvester's pool (BeCanSee).
class GetCorn : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> CornPs;

    void CornDrop();
    void BeCanSee();

protected:
    void Awake() override;
};
