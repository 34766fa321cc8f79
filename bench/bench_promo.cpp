/*
 * Compares frames of the title scene with and without the promotion view over it, both undrawn and
 * drawn headless. All four benchmarks go through one runner, which boots a new engine on an
 * emptied data folder, lets the title settle, and optionally fills the picture cache and opens the
 * view. Loading frames are measured separately, so the timed loop is meant to see a view at rest.
 * The view's configuration is held in a static that outlives the engine and is reset after each
 * run.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/UI.hpp"
#include "engine/io/Files.hpp"
#include "engine/platform/Application.hpp"
#include "promo/AdItem.hpp"
#include "promo/AdView.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.f / 60;

// The configuration of a full view: 30 apps, five of them on posters, every picture in the cache.
void FillCache(const fs::path& data) {
    const fs::path pictures = data / "AD" / "Texture";
    fs::create_directories(pictures);
    const fs::path fixtures = fs::path(FARM_SOURCE_DIR) / "tests/promo/data";
    AdMessage m;
    m.PosterNum = 5;
    // Ids run from 100 to 129, and 100 to 104 also go on the poster list, which matches PosterNum.
    for (int id = 100; id < 130; ++id) {
        AdItemMessage app;
        app.AppID = id;
        app.IconAdTexName = "icon" + std::to_string(id);
        app.BigAdTexName = "poster" + std::to_string(id);
        app.IconEnglishName = "App " + std::to_string(id);
        m.ADItemMessages.push_back(app);
        m.GoogleList.push_back(id);
        if (id < 105) m.PosterList.push_back(id);
        // Every app gets its own copy under its own name, so the 30 apps give 60 separate files
        // although there are just two source pictures. A missing fixture makes copy_file throw.
        fs::copy_file(fixtures / "icon_100.png", pictures / (app.IconAdTexName + ".png"),
                      fs::copy_options::overwrite_existing);
        fs::copy_file(fixtures / "poster_556.jpg", pictures / (app.BigAdTexName + ".jpg"),
                      fs::copy_options::overwrite_existing);
    }
    AdView::Message = m;
}

// An item counts as shown once its _Loading is empty, and children without an AdItem are skipped.
// Empty containers also give true, so the caller ignores the result until more than 150 frames
// have passed.
bool AllShown(const AdView& view) {
    for (auto* parent : {view._MoveView.get(), view._PosterMove.get()})
        for (Transform* c : parent->transform().children())
            if (auto* item = c->gameObject().GetComponent<AdItem>(); item && item->_Loading) return false;
    return true;
}

void RunTitleFrames(benchmark::State& state, RendererKind kind, bool withView) {
    auto data = fs::temp_directory_path() / "farm-bench-promo";
    // Clears pictures left by an interrupted run before the engine opens the folder.
    fs::remove_all(data);
    EngineOptions opt;
    opt.renderer = kind;
    opt.dataDir = data;
    Log::SetEcho(false);
    {
        Engine e(opt);
        Boot(e);
        RegisterContent();
        SceneManager::LoadScene("title");
        for (int i = 0; i < 120; ++i)
            e.Step(kFrame);
        double worstLoading_ms = 0;
        if (withView) {
            // The message and the files are in place before the view is created.
            FillCache(data);
            GameObject* view = Templates::Instantiate("Ad/AdView", UIRoot::Get().transform());
            const AdView& v = *view->GetComponent<AdView>();
            // Frames while the posters and tiles arrive and decode (not part of the timed loop).
            for (int i = 0; i < 600 && !(i > 150 && AllShown(v)); ++i) {
                auto t0 = std::chrono::steady_clock::now();
                e.Step(kFrame);
                // Keeps the slowest single loading frame, a hitch that an average would hide.
                worstLoading_ms = std::max(
                    worstLoading_ms,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            // A 0 here means the 600 frames (10 s) ran out with items still loading, so the timed
            // loop includes some of that work.
            state.counters["shown"] = AllShown(v) ? 1 : 0;
            state.counters["worst_loading_frame_ms"] = worstLoading_ms;
        }
        for (auto _ : state)
            e.Step(kFrame);
        Shutdown(e);
    }
    // Without this reset, the configuration would carry over into the next run in the same
    // process, including those without the view.
    AdView::Message.reset();
    fs::remove_all(data);
}

// The title on its own, logic only, then with the promotion view open over it.
void BM_Title_Logic(benchmark::State& state) {
    RunTitleFrames(state, RendererKind::None, false);
}
void BM_TitleWithPromotionView_Logic(benchmark::State& state) {
    RunTitleFrames(state, RendererKind::None, true);
}
// The same two drawn on the headless 1280x720 surface.
void BM_Title_Headless(benchmark::State& state) {
    RunTitleFrames(state, RendererKind::Headless, false);
}
void BM_TitleWithPromotionView_Headless(benchmark::State& state) {
    RunTitleFrames(state, RendererKind::Headless, true);
}

BENCHMARK(BM_Title_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TitleWithPromotionView_Logic)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Title_Headless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TitleWithPromotionView_Headless)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
