#include <benchmark/benchmark.h>

#include <filesystem>

#include "FarmBench.hpp"
#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "engine/Core.hpp"
#include "engine/io/Settings.hpp"
#include "field/CarController.hpp"

using namespace engine;

namespace {

using farmbench::kFrame;

void StepSeconds(Engine& e, float s) {
    for (float t = 0; t < s; t += kFrame)
        e.Step(kFrame);
}

// Field 4 with the tractor standing in the ditch under the fallen bridge, the log and the crate
// floating beside it, the whole ditch in view. Bare: the same field and the same place with the
// ditch's water, bridge and props taken out.
void SetUp(Engine& e, bool scenery) {
    Settings::SetString("scene4LandState", "Waste");
    App::Data()->ToolName = "犁工具1";
    SceneManager::LoadScene("car04");
    StepSeconds(e, 1);
    if (!scenery)
        for (const char* name : {"Ditch", "DitchBed", "SkyBridge", "Log", "Crate"})
            if (auto* g = GameObject::Find(name)) Destroy(*g);
    // Onto the bridge's trigger: the planks give way and the tractor drops into the water.
    CarController::_instance->transform().SetPosition(Vec3(44.2f, 1.2f, 0));
    // Long enough for the splashes to settle and the camera to finish closing in on the idle tractor.
    StepSeconds(e, 8);
}

void RunDitchFrames(benchmark::State& state, RendererKind kind, bool scenery) {
    farmbench::WithFarmEngine(kind, "farm-bench-scenery", [&](Engine& e) {
        SetUp(e, scenery);
        for (auto _ : state)
            e.Step(kFrame);
    });
}

// Logic, physics, tweens, particles (no drawing).
void BM_Car04Ditch_Logic(benchmark::State& state) {
    RunDitchFrames(state, RendererKind::None, true);
}
void BM_Car04Bare_Logic(benchmark::State& state) {
    RunDitchFrames(state, RendererKind::None, false);
}
// The same frames drawn on the headless 1280x720 surface.
void BM_Car04Ditch_Headless(benchmark::State& state) {
    RunDitchFrames(state, RendererKind::Headless, true);
}
void BM_Car04Bare_Headless(benchmark::State& state) {
    RunDitchFrames(state, RendererKind::Headless, false);
}

BENCHMARK(BM_Car04Ditch_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car04Bare_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car04Ditch_Headless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car04Bare_Headless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
