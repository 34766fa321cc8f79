#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/io/Resources.hpp"
#include "engine/platform/Application.hpp"

// Building every registered scene: the load itself and its first frame (creation and start steps, the
// first physics step), without drawing. Cold: the picture, sound and font caches emptied first, so
// every picture is read and rasterised again. Warm: the same scene built again with the caches full.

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
    if (cold) Resources::UnloadUnusedAssets();
}

void BM_BuildScene(benchmark::State& state, std::string name, bool cold) {
    LeaveFor(false);
    Build(name);  // the first build in the process is neither: it fills caches nothing else uses
    for (auto _ : state) {
        state.PauseTiming();
        LeaveFor(cold);
        state.ResumeTiming();
        Build(name);
    }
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
            for (bool cold : {true, false})
                benchmark::RegisterBenchmark(
                    ("BM_BuildScene/" + name + (cold ? "/cold" : "/warm")).c_str(),
                    [name, cold](benchmark::State& s) { BM_BuildScene(s, name, cold); })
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
