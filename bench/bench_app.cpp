// Frame cost of the application frame's per-frame services: random timers, delayed calls and click
// effects running on MgrTool, and sounds played and released by clip name.
#include <benchmark/benchmark.h>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLanguage.hpp"
#include "app/MgrTool.hpp"
#include "engine/platform/Application.hpp"

using namespace engine;

namespace {

// Each benchmark builds its World as a local before the timed loop, so booting, registration and
// scene loading stay out of the measured time, and the destructor shuts the engine down after it.
struct World {
    World()
        : engine([] {
              EngineOptions o;
              o.dataDir = std::filesystem::temp_directory_path() / "farm-bench";
              return o;
          }()) {
        Boot(engine);
        Templates::Register("App", [](Scene& s) -> GameObject& {
            GameObject& root = GameObject::Create("App", &s);
            root.AddComponent<App>()._ExportModel = ExportModel::Debug;
            for (const char* name : {"MgrData", "MgrLanguage"}) {
                GameObject& child = GameObject::Create(name, &s);
                child.transform().SetParent(&root.transform(), false);
            }
            // Find is dereferenced unchecked, so these names must match the ones given to the
            // children in the loop above.
            root.transform().Find("MgrData")->gameObject().AddComponent<MgrData>();
            root.transform().Find("MgrLanguage")->gameObject().AddComponent<MgrLanguage>();
            return root;
        });
        SceneManager::RegisterScene("Bench", [](Scene&) {});
        SceneManager::LoadScene("Bench");
        Log::SetEcho(false);
        App::HasInstance();
    }
    ~World() { Shutdown(engine); }
    Engine engine;
};

// At 1/60 s a step, 0.05 s is 3 frames and 0.5 s is 30. The item count is timers times frames, not
// callbacks fired, so the rate shows the cost of carrying a timer.
void BM_RandomTimers(benchmark::State& state) {
    World w;
    GameObject& owner = GameObject::Create("owner");
    int fired = 0;
    for (int i = 0; i < state.range(0); ++i)
        App::Tool()->AddRandomTimer(
            owner, [&] { ++fired; }, 0.05f, 0.5f);
    for (auto _ : state)
        w.engine.Step(1.f / 60);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RandomTimers)->Arg(100)->Arg(1000);

// Each frame queues 100 calls due in 0.1 s, about 6 frames, so the backlog levels off near 600
// pending calls. The first few iterations run with fewer.
void BM_DelayedCalls(benchmark::State& state) {
    World w;
    int fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            App::Tool()->DelayCall(0.1f, [&] { ++fired; });
        w.engine.Step(1.f / 60);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DelayedCalls);

// An iteration covers 200 Bounce calls plus the step, each call reaching a button whose previous
// one came just a frame earlier.
void BM_BouncingButtons(benchmark::State& state) {
    World w;
    std::vector<GameObject*> buttons;
    for (int i = 0; i < 200; ++i)
        buttons.push_back(&GameObject::Create("button"));
    for (auto _ : state) {
        for (GameObject* b : buttons)
            App::Tool()->Bounce(*b);
        w.engine.Step(1.f / 60);
    }
}
BENCHMARK(BM_BouncingButtons);

void BM_PlayOneShotByName(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        App::Audio()->PlayOneShot("button_press");
        w.engine.Step(1.f / 60);
    }
}
BENCHMARK(BM_PlayOneShotByName);

}  // namespace
