// Frame cost of the object model: per-step and per-frame callbacks, routines, template instantiation.
#include <benchmark/benchmark.h>

#include "engine/Core.hpp"
#include "engine/platform/Application.hpp"

using namespace engine;

namespace {

struct Busy : Component {
    float acc = 0;
    void FixedUpdate() override { acc += Time::deltaTime(); }
    void Update() override { acc += 1; }
    Routine Tick() {
        while (true) {
            co_await NextFrame{};
            acc += 0.5f;
        }
    }
    void Start() override { StartRoutine(Tick()); }
};

struct World {
    World()
        : engine([] {
              EngineOptions o;
              o.dataDir = std::filesystem::temp_directory_path() / "farm-bench";
              return o;
          }()) {
        Boot(engine);
        SceneManager::RegisterScene("Bench", [](Scene&) {});
        SceneManager::LoadScene("Bench");
    }
    ~World() { Shutdown(engine); }
    Engine engine;
};

void BM_Frame10kObjects(benchmark::State& state) {
    World w;
    for (int i = 0; i < 10000; ++i)
        GameObject::Create("o").AddComponent<Busy>();
    w.engine.Step(0.02f);
    for (auto _ : state)
        w.engine.Step(0.02f);  // one physics step and one frame each
}
BENCHMARK(BM_Frame10kObjects)->Unit(benchmark::kMillisecond);

// Growth: the same frame at 1,000, 10,000 and 100,000 objects; the counter is the cost per object,
// which stays flat when nothing in the frame walks more than the objects that need it.
void BM_FrameGrowth(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        GameObject::Create("o").AddComponent<Busy>();
    w.engine.Step(0.02f);
    for (auto _ : state)
        w.engine.Step(0.02f);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameGrowth)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Instantiate1000ObjectTemplate(benchmark::State& state) {
    World w;
    Templates::Register("Prefabs/bench1000", [](Scene& s) -> GameObject& {
        auto& root = GameObject::Create("bench1000", &s);
        for (int i = 0; i < 999; ++i) {
            auto& c = GameObject::Create("part", &s);
            c.transform().SetParent(&root.transform(), false);
            c.AddComponent<Busy>();
        }
        return root;
    });
    for (auto _ : state) {
        GameObject* g = Templates::Instantiate("Prefabs/bench1000");
        state.PauseTiming();
        DestroyImmediate(*g);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate1000ObjectTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
