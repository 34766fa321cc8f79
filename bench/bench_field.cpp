#include <benchmark/benchmark.h>

#include <filesystem>

#include "FarmBench.hpp"
#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "engine/Core.hpp"
#include "engine/ui/Input.hpp"
#include "field/CarController.hpp"

using namespace engine;

namespace {

using farmbench::kFrame;

// Field 1 with the tractor holding right inside the strip (the plough laying pieces).
void StartPloughing(Engine& e) {
    App::Data()->ToolName = "犁工具5";
    SceneManager::LoadScene("car01");
    for (int i = 0; i < 60; ++i)
        e.Step(kFrame);
    Input::InjectTouch(0, {1100, 360}, TouchPhase::Began);
    while (CarController::_instance && CarController::_instance->transform().position().x < 6)
        e.Step(kFrame);
}

void RunPloughFrames(benchmark::State& state, RendererKind kind) {
    farmbench::WithFarmEngine(kind, "farm-bench-field", [&](Engine& e) {
        StartPloughing(e);
        for (auto _ : state) {
            e.Step(kFrame);
            // Near the end of the strip, start the field again (not timed).
            if (!CarController::_instance || CarController::_instance->transform().position().x > 36) {
                state.PauseTiming();
                Input::InjectTouch(0, {1100, 360}, TouchPhase::Ended);
                e.Step(kFrame);
                StartPloughing(e);
                state.ResumeTiming();
            }
        }
    });
}

// Logic, physics, tweens and animators of a ploughing frame (no drawing).
void BM_Car01Ploughing_Logic(benchmark::State& state) {
    RunPloughFrames(state, RendererKind::None);
}
// The same frame drawn on the headless 1280x720 surface.
void BM_Car01Ploughing_Headless(benchmark::State& state) {
    RunPloughFrames(state, RendererKind::Headless);
}

BENCHMARK(BM_Car01Ploughing_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car01Ploughing_Headless)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
