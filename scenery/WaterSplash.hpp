#pragma once
#include <array>

#include "engine/core/Component.hpp"

namespace engine {
class ParticleSystem;
}

// A waterfall's (or a puddle's) splash: while something stands in its trigger the splash particles
// play; the first touch plays one of the splash clips and, at a waterfall, frightens the driver.
// The vehicle's tough hull ("ToughCar") and the plough's soil triggers ("Spwan" in the name) are let
// through.
class WaterSplash : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> SplashPs;  // in the children
    bool IsWaterFall = true;
    std::array<const char*, 5> SplashClips{"water_splash_1", "water_splash_2", "water_splash_3",
                                           "water_splash_4", "water_splash_5"};

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Start() override;

private:
    static bool LetThrough(const engine::Collider2D& other);
};
