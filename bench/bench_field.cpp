#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/io/Settings.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Input.hpp"
#include "field/CarController.hpp"
#include "field/CarGrowSeed.hpp"
#include "field/ExPlane.hpp"
#include "field/SelectSeed.hpp"
#include "field/YellowGetSeed.hpp"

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

// Frames of a field from `start` on, started again (not timed) once the tractor passes `endX`;
// `afterFrame` runs after each timed frame.
// With `going` the frames run while it holds instead (a scene without a tractor).
void RunFieldFrames(benchmark::State& state, RendererKind kind, const char* folder, void (*start)(Engine&),
                    float endX, const std::function<void()>& afterFrame = {}, bool (*going)() = nullptr) {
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
            if (afterFrame) afterFrame();
            const bool on = going ? going()
                                  : CarController::_instance &&
                                        CarController::_instance->transform().position().x <= endX;
            if (!on) {
                state.PauseTiming();
                Input::InjectTouch(0, {1100, 360}, TouchPhase::Ended);
                e.Step(kFrame);
                start(e);
                state.ResumeTiming();
            }
        }
        Shutdown(e);
    }
    std::filesystem::remove_all(data);
}

void RunPloughFrames(benchmark::State& state, RendererKind kind) {
    // Near the end of the strip, the field starts again.
    RunFieldFrames(state, kind, "farm-bench-field", StartPloughing, 36);
}

void StepUntil(Engine& e, float seconds, const std::function<bool()>& done) {
    for (float t = 0; t < seconds && !done(); t += kFrame)
        e.Step(kFrame);
}

// Field 4 with the purple seeder: the corn seed chosen at the first plot, then driven on to x 30, near
// the end of the strip, where most seeds lie in the field.
void StartSowing(Engine& e) {
    App::Data()->ToolName = "PurpleSeeder";
    SceneManager::LoadScene("car04");
    for (int i = 0; i < 60; ++i)
        e.Step(kFrame);
    Input::InjectTouch(0, {1100, 360}, TouchPhase::Began);
    StepUntil(e, 15, [] {
        return CarController::_instance && CarController::_instance->carstate == CarState::GrowSeed;
    });
    StepUntil(e, 1.5f, [] { return false; });
    for (auto* b : GameObject::FindObjectsOfType<SelectSeed>())
        if (b->gameObject().name() == "Corn") b->OnClick();
    StepUntil(e, 0.8f, [] { return false; });
    Input::InjectTouch(0, {1100, 360}, TouchPhase::Ended);
    e.Step(kFrame);
    Input::InjectTouch(0, {1100, 360}, TouchPhase::Began);
    StepUntil(e, 30, [] {
        return !CarController::_instance || CarController::_instance->transform().position().x > 30;
    });
}

CarGrowSeed* SowingSeeder() {
    static Ref<CarGrowSeed> seeder;
    if (!seeder) seeder = GameObject::FindObjectOfType<CarGrowSeed>();
    return seeder.get();
}

void RunSowingFrames(benchmark::State& state, RendererKind kind) {
    double seeds = 0;
    std::int64_t frames = 0;
    // At the end of the strip, the field is sown again.
    RunFieldFrames(state, kind, "farm-bench-sowing", StartSowing, 37, [&] {
        // Seeds are never removed during a field: the seeder's drops are the live seed bodies.
        if (auto* seeder = SowingSeeder()) seeds += seeder->seedsDropped();
        ++frames;
    });
    state.counters["seed_bodies"] = frames ? seeds / static_cast<double>(frames) : 0;
}

// Logic, physics, tweens and animators of a sowing frame near the end of field 4's strip (no drawing).
void BM_Car04Sowing_Logic(benchmark::State& state) {
    RunSowingFrames(state, RendererKind::None);
}
// The same frame drawn on the headless 1280x720 surface.
void BM_Car04Sowing_Headless(benchmark::State& state) {
    RunSowingFrames(state, RendererKind::Headless);
}

// Field 3 harvested with the red produce harvester (its crop pieces flying out and pooled), from x 8.
void StartHarvesting(Engine& e) {
    Settings::SetString("scene3LandState", "harvest");
    App::Data()->ToolName = "收割2";
    SceneManager::LoadScene("car03");
    for (int i = 0; i < 60; ++i)
        e.Step(kFrame);
    Input::InjectTouch(0, {1100, 360}, TouchPhase::Began);
    while (CarController::_instance && CarController::_instance->transform().position().x < 8)
        e.Step(kFrame);
}

void RunHarvestFrames(benchmark::State& state, RendererKind kind) {
    int made = 0;
    RunFieldFrames(state, kind, "farm-bench-harvest", StartHarvesting, 37, [&] {
        if (auto* h = GameObject::FindObjectOfType<YellowGetSeed>()) made = std::max(made, h->madeCount());
    });
    if (made) state.counters["produce_made"] = made;
}

// A frame of field 3 while harvesting: logic, physics, the produce pool and the pick-ups.
void BM_Car03Harvesting_Logic(benchmark::State& state) {
    RunHarvestFrames(state, RendererKind::None);
}
// The same frame drawn on the headless 1280x720 surface.
void BM_Car03Harvesting_Headless(benchmark::State& state) {
    RunHarvestFrames(state, RendererKind::Headless);
}

// Logic, physics, tweens and animators of a ploughing frame (no drawing).
void BM_Car01Ploughing_Logic(benchmark::State& state) {
    RunPloughFrames(state, RendererKind::None);
}
// The same frame drawn on the headless 1280x720 surface.
void BM_Car01Ploughing_Headless(benchmark::State& state) {
    RunPloughFrames(state, RendererKind::Headless);
}

// Field 2 with the blue plane airborne under a held finger, spraying; at the strip it lands by
// itself and the field is flown again.
void StartFlying(Engine& e) {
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
// Logic, physics, particles and animators of a frame of the plane in flight (no drawing).
void BM_Car02Flying_Logic(benchmark::State& state) {
    RunFieldFrames(state, RendererKind::None, "farm-bench-plane", StartFlying, 0, {}, Flying);
}
// The same frame drawn on the headless 1280x720 surface.
void BM_Car02Flying_Headless(benchmark::State& state) {
    RunFieldFrames(state, RendererKind::Headless, "farm-bench-plane", StartFlying, 0, {}, Flying);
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
BENCHMARK(BM_Car04Sowing_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car04Sowing_Headless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car02Flying_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Car02Flying_Headless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
