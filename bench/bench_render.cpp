/*
 * Times whole engine frames over one fixed scene of sprites and labels, with the headless renderer
 * and with none, so the gap between the two shows what drawing costs. Each benchmark passes a
 * renderer kind and a rotation flag to RunFrames, which boots an engine, loads the scene through
 * BuildScene and steps it in the timed loop. The flag travels in a global because the scene
 * callback receives only the Scene.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/Core.hpp"
#include "engine/Render.hpp"
#include "engine/platform/Application.hpp"

namespace {

using namespace engine;

bool g_rotated = true;

// 2,000 sprites from one atlas and 20 labels, all in view of a 1280 x 720 orthographic camera;
// the sprites turned at random angles or all upright.
void BuildScene(Scene&) {
    std::map<std::string, std::shared_ptr<Texture>> pics;
    for (int i = 0; i < 8; ++i) {
        auto t = std::make_shared<Texture>(48, 48);
        // The bits of i pick the colour: i = 5 puts red and blue at 1 and leaves green at 0.3.
        // Alpha is 1 within about 22.4 pixels of the centre (the root of 500) and 0 beyond, so the
        // corners are transparent.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                t->SetPixel(x, y,
                            Color{(i & 1) ? 1.f : 0.3f, (i & 2) ? 1.f : 0.3f, (i & 4) ? 1.f : 0.3f,
                                  (x - 24) * (x - 24) + (y - 24) * (y - 24) < 500 ? 1.f : 0.f});
        pics["pic" + std::to_string(i)] = t;
    }
    auto atlas = SpriteAtlas::Pack(pics);
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition(Vec3(0, 0, -10));
    // Half the view is 3.6 high and, at 1280 x 720, 6.4 wide, so centres within 6.2 and 3.4 of the
    // middle are in view.
    camObj.AddComponent<Camera>().orthographicSize = 3.6f;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-6.2f, 6.2f), y(-3.4f, 3.4f), rot(0, 360);
    for (int i = 0; i < 2000; ++i) {
        GameObject& g = GameObject::Create("sprite");
        g.transform().SetPosition(Vec3(x(rng), y(rng), 0));
        // Drawn for upright sprites too, so both variants use up the same random numbers and place
        // everything alike.
        float angle = rot(rng);
        if (g_rotated) g.transform().SetRotation(angle);
        auto& r = g.AddComponent<SpriteRenderer>();
        r.SetSprite(atlas->GetSprite("pic" + std::to_string(i % 8)));
        r.sortingOrder = i % 3;
    }
    for (int i = 0; i < 20; ++i) {
        GameObject& g = GameObject::Create("label");
        g.transform().SetPosition(Vec3(x(rng), y(rng), 0));
        auto& l = g.AddComponent<TextLabel>();
        l.text = "Score 分数 " + std::to_string(i * 137);
        l.fontSize = 28;
        l.sortingOrder = 5;
    }
}

void RunFrames(benchmark::State& state, RendererKind kind, bool rotated) {
    // Has to be set before LoadScene, as BuildScene reads it while creating the sprites.
    g_rotated = rotated;
    auto data = std::filesystem::temp_directory_path() / "farm-bench-render";
    EngineOptions opt;
    opt.renderer = kind;
    opt.dataDir = data;
    Log::SetEcho(false);
    {
        Engine e(opt);
        Boot(e);
        SceneManager::RegisterScene("BenchRender", BuildScene);
        SceneManager::LoadScene("BenchRender");
        e.Step(1.f / 60);  // first frame: uploads and text rendering
        for (auto _ : state)
            e.Step(1.f / 60);
        // Read once, after the timed loop and before Shutdown, so the counters are not averages
        // over the frames.
        if (auto* m = RenderModule::Get()) {
            state.counters["visible"] = static_cast<double>(m->visibleCount());
            state.counters["drawCalls"] = m->drawCalls();
        }
        Shutdown(e);
    }
    // By now the block above has destroyed the engine that was given this directory.
    std::filesystem::remove_all(data);
}

void BM_Frame_Headless_Rotated(benchmark::State& state) {
    RunFrames(state, RendererKind::Headless, true);
}
void BM_Frame_Headless_Upright(benchmark::State& state) {
    RunFrames(state, RendererKind::Headless, false);
}
void BM_Frame_None(benchmark::State& state) {
    RunFrames(state, RendererKind::None, true);
}

BENCHMARK(BM_Frame_Headless_Rotated)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame_Headless_Upright)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame_None)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
