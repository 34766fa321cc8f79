#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/io/Resources.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/render/Texture.hpp"

// Building every registered scene: the load itself and its first frame (creation and start steps, the
// first physics step), without drawing. Cold: every cached asset nobody holds dropped first, so every
// picture and sound is read again. Warm: the same scene built again right after, the caches left as
// the game leaves them between scenes (unused pictures dropped, recent sounds kept). "drawn": the same with
// the first frame drawn on the 1280x720 headless surface, which is where the pictures in view are rasterised
// (at the size they are drawn).

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60;
Engine* g_engine = nullptr;

void Build(const std::string& name) {
    SceneManager::LoadScene(name);
    g_engine->Step(kFrame);
}

void LeaveFor(bool cold) {
    SceneManager::LoadScene("BenchEmpty");
    g_engine->Step(kFrame);
    if (cold) Resources::DropUnusedAssets();
}

void BM_BuildScene(benchmark::State& state, std::string name, bool cold, bool drawn) {
    if (drawn) RenderModule::Get()->Reset(RendererKind::Headless, 1280, 720);
    LeaveFor(false);
    Build(name);  // the first build in the process is neither: it fills caches nothing else uses
    const std::uint64_t rasterized = Texture::RasterizationCount();
    for (auto _ : state) {
        state.PauseTiming();
        LeaveFor(cold);
        state.ResumeTiming();
        Build(name);
    }
    state.counters["rasterized"] =
        benchmark::Counter(static_cast<double>(Texture::RasterizationCount() - rasterized) /
                           static_cast<double>(state.iterations()));
    if (drawn) RenderModule::Get()->Reset(RendererKind::None, 1280, 720);
}

}  // namespace

int main(int argc, char** argv) {
    const auto data = std::filesystem::temp_directory_path() / "farm-bench-scenes";
    std::filesystem::remove_all(data);
    EngineOptions opt;
    opt.dataDir = data;
    Log::SetEcho(false);
    {
        Engine e(opt);
        g_engine = &e;
        Boot(e);
        RegisterContent();
        SceneManager::RegisterScene("BenchEmpty", [](Scene&) {});
        for (const std::string& name : SceneManager::SceneNames()) {
            if (name == "BenchEmpty") continue;
            for (bool drawn : {false, true})
                for (bool cold : {true, false})
                    benchmark::RegisterBenchmark(
                        ("BM_BuildScene/" + name + (cold ? "/cold" : "/warm") + (drawn ? "/drawn" : ""))
                            .c_str(),
                        [name, cold, drawn](benchmark::State& s) { BM_BuildScene(s, name, cold, drawn); })
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(5)
                        ->Repetitions(3)
                        ->ReportAggregatesOnly(true);
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        Shutdown(e);
        g_engine = nullptr;
    }
    std::filesystem::remove_all(data);
    return 0;
}
