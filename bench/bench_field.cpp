#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Input.hpp"
#include "field/CarController.hpp"
#include "field/ExPlane.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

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

// Runs frames of a farm scene on a fresh data folder: `start` brings the scene to the frames to time,
// and whenever `going` turns false the scene is brought there again (not timed).
template <class Start, class Going>
void RunFrames(benchmark::State& state, RendererKind kind, const char* folder, Start start, Going going) {
    auto data = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(data);
    EngineOptions opt;
    opt.renderer = kind;
    opt.dataDir = data;
    opt.width = 1280;
    opt.height = 720;
    Log::SetEcho(false);
    {
        Engine e(opt);
        Boot(e);
        RegisterContent();
        start(e);
        for (auto _ : state) {
            e.Step(kFrame);
            if (!going()) {
                state.PauseTiming();
                start(e);
                state.ResumeTiming();
            }
        }
        Shutdown(e);
    }
    std::filesystem::remove_all(data);
}

void RunPloughFrames(benchmark::State& state, RendererKind kind) {
    RunFrames(
        state, kind, "farm-bench-field",
        [](Engine& e) {
            Input::InjectTouch(0, {1100, 360}, TouchPhase::Ended);
            e.Step(kFrame);
            StartPloughing(e);
        },
        // Near the end of the strip the field starts again.
        [] { return CarController::_instance && CarController::_instance->transform().position().x <= 36; });
}

// Field 2 with the blue plane airborne under a held finger, spraying.
void StartFlying(Engine& e) {
    Input::InjectTouch(0, {1000, 450}, TouchPhase::Ended);
    e.Step(kFrame);
    App::Data()->PlaneName = "blueplane";
    SceneManager::LoadScene("car02");
    e.Step(kFrame);
    while (ExPlaneParent::_instance && ExPlaneParent::_instance->planeState != PlaneState::PlaneIdel)
        e.Step(kFrame);
    Input::InjectTouch(0, {1000, 450}, TouchPhase::Began);
    while (ExPlaneParent::_instance && ExPlaneParent::_instance->planeState != PlaneState::controller)
        e.Step(kFrame);
}

bool Flying() {
    return ExPlaneParent::_instance && ExPlaneParent::_instance->planeState == PlaneState::controller;
}

void RunFlightFrames(benchmark::State& state, RendererKind kind) {
    // At the strip the plane lands by itself: the field is flown again.
    RunFrames(state, kind, "farm-bench-plane", StartFlying, Flying);
}

// Logic, physics, tweens and animators of a ploughing frame (no drawing).
void BM_Car01Ploughing_Logic(benchmark::State& state) {
    RunPloughFrames(state, RendererKind::None);
}
// The same frame drawn on the headless 1280x720 surface.
void BM_Car01Ploughing_Headless(benchmark::State& state) {
    RunPloughFrames(state, RendererKind::Headless);
}

// Logic, physics, particles and animators of a frame of the plane in flight (no drawing).
void BM_Car02Flying_Logic(benchmark::State& state) {
    RunFlightFrames(state, RendererKind::None);
}
// The same frame drawn on the headless 1280x720 surface.
void BM_Car02Flying_Headless(benchmark::State& state) {
    RunFlightFrames(state, RendererKind::Headless);
}

BENCHMARK(BM_Car01Ploughing_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car01Ploughing_Headless)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Car02Flying_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car02Flying_Headless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
