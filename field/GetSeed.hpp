#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "field/HarvestLoop.hpp"

namespace engine {
class ParticleSystem;
}  // namespace engine
class SceneData;

// The particle harvester. Between a field's plot start ("SpwanSoil") and plot end ("StopSpwanSoil") it
// holds the vehicle at harvest speed and runs the crop's routine ("Start" + crop name), which shows the
// gathered crop as a stream of particles: each ripe crop piece touched ("OldSeed") kicks the emission up
// to MaxEmission; it climbs towards the crop's cap while the vehicle drives on over the crop and falls
// away while it stands, backs up or leaves the crop behind; after the plot end it drains to zero and
// the routine ends. The harvester loop sounds while the stream is strong on ripe ground.
class GetSeed : public engine::Component {
public:
    // How one crop's stream rises and falls (emission changes per second of passes).
    struct Crop {
        const char* name;
        float endFall;
        float idleFallHigh;
        float idleFallLow;
        float cap;
        float behindLimit;
    };
    static const std::vector<Crop>& Crops();
    // The crop of a seed name; null for a name that is none of the eight.
    static const Crop* FindCrop(std::string_view seedName);

    // One particle system per crop, each named after its crop ("CornPs", ...).
    std::vector<engine::Ref<engine::ParticleSystem>> PsList;
    float MaxEmission = 10;
    float RipeCropX = 0;
    bool IsStopping = false;
    engine::Ref<engine::GameObject> LastSoilGround;
    float SavedMaxSpeed = 0;
    float SavedMaxForce = 0;

    void PickCropParticles();
    void StartHarvestForLane();
    void SlowDown();
    void RestoreSpeed();
    void CheckSpeedZone();
    void PlayHarvestSound();
    void StopHarvestSound();
    void UpdateHarvestSound();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // The emission rate of the chosen crop particles (a stand-in value when there are none).
    float rate() const;
    void SetRate(float r);
    engine::ParticleSystem* cropParticles() const { return CropPs.get(); }
    // A crop routine of this harvester is running.
    bool harvesting() const;
    bool soundStopped() const { return HarvestLoop.stopped; }
    bool onRipeCrop() const { return OnRipeCrop; }
    int lineNumber() const { return LineNumber; }
    void SetLineNumber(int line) { LineNumber = line; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine Harvest(Crop crop);

    engine::Ref<engine::ParticleSystem> CropPs;
    int LineNumber = 1;
    engine::Ref<SceneData> LandRecord;
    float PlotStartX = 0;
    bool SpeedUpPlayed = true;
    bool OnRipeCrop = false;
    float StepScale = 5;
    bool CanSlowDown = true;
    // The harvester loop and whether it is stopped.
    ::HarvestLoop HarvestLoop;
    float spareRate_ = 0;  // the rate while no crop particles were found
};
