#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/io/Settings.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Input.hpp"
#include "field/CarController.hpp"
#include "field/ExPlane.hpp"
#include "field/YellowGetSeed.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// A farm field with the tractor holding right inside the strip, from `fromX`; the frames run until `toX`.
struct FieldRun {
    const char* scene;
    const char* tool;
    const char* landStateKey;  // stored again before each run ("" keeps the stored state)
    const char* landState;
    float fromX, toX;
};
// Field 1 ploughed with the orange plough.
constexpr FieldRun kPloughing{"car01", "犁工具5", "", "", 6, 36};
// Field 3 harvested with the red produce harvester (its crop pieces flying out and pooled).
constexpr FieldRun kHarvesting{"car03", "收割2", "scene3LandState", "harvest", 8, 37};

void StartField(Engine& e, const FieldRun& run) {
    if (*run.landStateKey) Settings::SetString(run.landStateKey, run.landState);
    App::Data()->ToolName = run.tool;
    SceneManager::LoadScene(run.scene);
    for (int i = 0; i < 60; ++i)
        e.Step(kFrame);
    Input::InjectTouch(0, {1100, 360}, TouchPhase::Began);
    while (CarController::_instance && CarController::_instance->transform().position().x < run.fromX)
        e.Step(kFrame);
}

// A booted game with its content on a fresh data folder, for `body` to run frames in.
template <class Body>
void WithGame(RendererKind kind, const char* folder, Body body) {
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
        body(e);
        Shutdown(e);
    }
    std::filesystem::remove_all(data);
}

void RunFieldFrames(benchmark::State& state, RendererKind kind, const FieldRun& run) {
    WithGame(kind, "farm-bench-field", [&](Engine& e) {
        StartField(e, run);
        int made = 0;
        for (auto _ : state) {
            e.Step(kFrame);
            // Near the end of the strip, start the field again (not timed).
            if (!CarController::_instance || CarController::_instance->transform().position().x > run.toX) {
                state.PauseTiming();
                if (auto* h = GameObject::FindObjectOfType<YellowGetSeed>())
                    made = std::max(made, h->madeCount());
                Input::InjectTouch(0, {1100, 360}, TouchPhase::Ended);
                e.Step(kFrame);
                StartField(e, run);
                state.ResumeTiming();
            }
        }
        if (made) state.counters["produce_made"] = made;
    });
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

void RunFlightFrames(benchmark::State& state, RendererKind kind) {
    WithGame(kind, "farm-bench-plane", [&](Engine& e) {
        StartFlying(e);
        for (auto _ : state) {
            e.Step(kFrame);
            // At the strip the plane lands by itself: fly the field again (not timed).
            if (!ExPlaneParent::_instance || ExPlaneParent::_instance->planeState != PlaneState::controller) {
                state.PauseTiming();
                StartFlying(e);
                state.ResumeTiming();
            }
        }
    });
}

// Logic, physics, tweens and animators of a ploughing frame (no drawing).
void BM_Car01Ploughing_Logic(benchmark::State& state) {
    RunFieldFrames(state, RendererKind::None, kPloughing);
}
// The same frame drawn on the headless 1280x720 surface.
void BM_Car01Ploughing_Headless(benchmark::State& state) {
    RunFieldFrames(state, RendererKind::Headless, kPloughing);
}
// A frame of field 3 while harvesting: logic, physics, the produce pool and the pick-ups.
void BM_Car03Harvesting_Logic(benchmark::State& state) {
    RunFieldFrames(state, RendererKind::None, kHarvesting);
}
// The same frame drawn on the headless 1280x720 surface.
void BM_Car03Harvesting_Headless(benchmark::State& state) {
    RunFieldFrames(state, RendererKind::Headless, kHarvesting);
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
BENCHMARK(BM_Car03Harvesting_Logic)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Car03Harvesting_Headless)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Car02Flying_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car02Flying_Headless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
