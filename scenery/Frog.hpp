#pragma once
#include "scenery/SceneryCreature.hpp"

// A frog on the pond's bank: shortly after it comes into view it takes fright ("Scar") and its hop
// clip jumps it into the water, calling JumpToWaterAudio. Out of view it sits again.
class Frog : public SceneryCreature {
public:
    void JumpToWaterAudio();
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ScareRoutine();
};
