// Frame cost of the parental gate while it animates, and of the test build's log console with a long
// list, both over the selection screen drawn on the headless 1280x720 surface.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/App.hpp"
#include "app/MgrPrefab.hpp"
#include "content/Register.hpp"
#include "engine/Anim.hpp"
#include "engine/Core.hpp"
#include "engine/platform/Application.hpp"
#include "screens/NumLockView.hpp"
#include "screens/TestConsole.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// What is laid over the selection screen while its frames are timed. None is the baseline to set
// the others against.
enum class Extra { None, Gate, ConsoleHidden, ConsoleShown };

// Boots a fresh engine, brings up the selection screen, adds the chosen extra and times single
// steps. Everything before the loop is set-up and stays out of the measurement. Google Benchmark
// calls this several times per benchmark, so state that outlives an engine, such as the console's
// static entries, has to be cleared here.
void RunSelectFrames(benchmark::State& state, Extra extra, RendererKind kind = RendererKind::Headless) {
    auto data = std::filesystem::temp_directory_path() / "farm-bench-screens";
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
        SceneManager::LoadScene("selectscene");
        // 90 frames, or 1.5 seconds of game time, let the screen get past its opening before
        // anything is added or timed.
        for (int i = 0; i < 90; ++i)
            e.Step(kFrame);
        NumLockView* gate = nullptr;
        TestConsole::MyDebug* console = nullptr;
        if (extra == Extra::Gate) {
            // The callback is empty because the benchmark never answers the gate; it only needs
            // the view to animate.
            gate = App::Prefab()->ShowNumberLock([] {})->GetComponent<NumLockView>();
            e.Step(kFrame);
        }
        if (extra == Extra::ConsoleHidden || extra == Extra::ConsoleShown) {
            // The entries are static, so without this a repeated run would add its list to
            // whatever was there already.
            TestConsole::ClearEntries();
            GameObject& obj = GameObject::Create("TestConsole");
            obj.AddComponent<TestConsole>();
            // Adds 999 entries, with the field number cycling through 1 to 4: i = 3 gives Field 4
            // and i = 4 gives Field 1.
            for (int i = 1; i < 1000; ++i)
                TestConsole::AddEntry("<color=#000000FF>Field " + std::to_string(i % 4 + 1) +
                                          ": the tractor ploughed another strip of soil</color>",
                                      "<color=#000000FF></color>");
            // The flags live on the MyDebug component of the same object, not on TestConsole
            // itself. Hidden and shown runs hold the same list and differ only in the shown flag.
            console = obj.GetComponent<TestConsole::MyDebug>();
            e.Step(kFrame);
            console->shown = extra == Extra::ConsoleShown;
            // Asks for a position far down the list instead of its top.
            console->scrollPosition = {0, 20000};
            // Takes the first frame after the switch outside the timed loop.
            e.Step(kFrame);
        }
        int frame = 0;
        for (auto _ : state) {
            // Keep the gate mid-tween: every answer pops and the card shakes, again every 0.2 s.
            if (gate && frame++ % 12 == 0) {
                // Restarting the animations is left out of the measurement; only the frames that
                // play them count. The restart falls on frames 0, 12, 24 and so on, and 12 frames
                // at 1/60 s make the 0.2 s. Without a gate the condition stops at its first half
                // and the counter stays at 0.
                state.PauseTiming();
                for (auto& answer : gate->_Anses)
                    gate->ScalePop(*answer, true, 0.2f, 1.2f);
                gate->GateAnimator->Play("Shake");
                state.ResumeTiming();
            }
            e.Step(kFrame);
        }
        // Empties the static list before the engine goes, so nothing carries over into the next
        // benchmark.
        TestConsole::ClearEntries();
        Shutdown(e);
    }
    std::filesystem::remove_all(data);
}

// The plain screen drawn with no extra; subtract it from the three drawn variants below to get
// what each extra adds.
void BM_SelectScene_Headless(benchmark::State& state) {
    RunSelectFrames(state, Extra::None);
}
void BM_SelectScene_GateMidTween(benchmark::State& state) {
    RunSelectFrames(state, Extra::Gate);
}
void BM_SelectScene_Console1000Hidden(benchmark::State& state) {
    RunSelectFrames(state, Extra::ConsoleHidden);
}
void BM_SelectScene_Console1000Shown(benchmark::State& state) {
    RunSelectFrames(state, Extra::ConsoleShown);
}

// The same frames without drawing: the gate's and the console's own logic and layout.
void BM_SelectScene_Logic(benchmark::State& state) {
    // Baseline for the undrawn variants. Set against BM_SelectScene_Headless, it also shows how
    // much of a frame is drawing.
    RunSelectFrames(state, Extra::None, RendererKind::None);
}
void BM_SelectScene_GateMidTween_Logic(benchmark::State& state) {
    RunSelectFrames(state, Extra::Gate, RendererKind::None);
}
void BM_SelectScene_Console1000Hidden_Logic(benchmark::State& state) {
    RunSelectFrames(state, Extra::ConsoleHidden, RendererKind::None);
}
void BM_SelectScene_Console1000Shown_Logic(benchmark::State& state) {
    RunSelectFrames(state, Extra::ConsoleShown, RendererKind::None);
}

// Benchmarks run in the order they are registered, so the undrawn ones come first. Each is
// repeated five times and only the aggregates are reported, which evens out noise between runs.
BENCHMARK(BM_SelectScene_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectScene_GateMidTween_Logic)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectScene_Console1000Hidden_Logic)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectScene_Console1000Shown_Logic)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectScene_Headless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectScene_GateMidTween)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectScene_Console1000Hidden)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectScene_Console1000Shown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
