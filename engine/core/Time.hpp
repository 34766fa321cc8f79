#pragma once
#include <cstdint>

namespace engine {

// The game clock. Scaled time stops at time scale 0 (and with it the physics steps); unscaled time
// always runs. During a physics step, Time::time() reads the physics clock.
class Time {
public:
    static float deltaTime();          // scaled seconds of this frame (the fixed step inside a step)
    static float unscaledDeltaTime();  // real seconds of this frame
    static double time();              // scaled seconds since start
    static double unscaledTime();      // real seconds since start
    static double fixedTime();         // scaled seconds of completed physics steps
    static std::uint64_t frameCount();
    static std::uint64_t fixedStepCount();
    static float timeScale();
    static void SetTimeScale(float s);  // negative values are clamped to 0
    static constexpr float fixedDeltaTime() { return 0.02f; }
    static bool inFixedStep();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
