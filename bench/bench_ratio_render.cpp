#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Render.hpp"
#include "engine/platform/Application.hpp"

// Drawing through the engine against the same picture drawn with plain SDL calls, in one run: 2,000
// sprites from one atlas of eight 48x48 discs plus 20 text labels on a 1280x720 software surface (SDL's
// software renderer on both sides), all upright or all turned at random angles. The engine's side is a
// whole headless frame (its logic too, which is small next to the drawing: see bench_render's none
// backend); the plain side clears, copies every sprite with SDL_RenderCopy / SDL_RenderCopyEx and every
// label's texture, and presents.
//
// The window-like pair takes the headless caches out of it: the engine draws through the renderer of
// a window (SDL's dummy video driver gives it the same software renderer, over the window's frame
// buffer), which is the path a window takes: no blit copies, every quad handed to SDL as triangles.
// Both sides do their whole pixel work each frame there. It says what the engine's own drawing costs
// on a software renderer, not what a window costs: a real window's accelerated renderer takes the
// triangles.

namespace {

using namespace engine;

constexpr int kW = 1280, kH = 720, kSprites = 2000, kLabels = 20;
bool g_rotated = false;

Color Disc(int i, int x, int y) {
    return Color{(i & 1) ? 1.f : 0.3f, (i & 2) ? 1.f : 0.3f, (i & 4) ? 1.f : 0.3f,
                 (x - 24) * (x - 24) + (y - 24) * (y - 24) < 500 ? 1.f : 0.f};
}

struct Placement {
    float x, y, angle;
};
std::vector<Placement> Places() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-6.2f, 6.2f), y(-3.4f, 3.4f), rot(0, 360);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites + kLabels; ++i) {
        Placement p{x(rng), y(rng), rot(rng)};
        out.push_back(p);
    }
    return out;
}

void BuildScene(Scene&) {
    std::map<std::string, std::shared_ptr<Texture>> pics;
    for (int i = 0; i < 8; ++i) {
        auto t = std::make_shared<Texture>(48, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                t->SetPixel(x, y, Disc(i, x, y));
        pics["pic" + std::to_string(i)] = t;
    }
    auto atlas = SpriteAtlas::Pack(pics);
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition(Vec3(0, 0, -10));
    camObj.AddComponent<Camera>().orthographicSize = 3.6f;
    const auto places = Places();
    for (int i = 0; i < kSprites; ++i) {
        GameObject& g = GameObject::Create("sprite");
        g.transform().SetPosition(Vec3(places[i].x, places[i].y, 0));
        if (g_rotated) g.transform().SetRotation(places[i].angle);
        auto& r = g.AddComponent<SpriteRenderer>();
        r.SetSprite(atlas->GetSprite("pic" + std::to_string(i % 8)));
        r.sortingOrder = i % 3;
    }
    for (int i = 0; i < kLabels; ++i) {
        GameObject& g = GameObject::Create("label");
        g.transform().SetPosition(Vec3(places[kSprites + i].x, places[kSprites + i].y, 0));
        auto& l = g.AddComponent<TextLabel>();
        l.text = "Score 分数 " + std::to_string(i * 137);
        l.fontSize = 28;
        l.sortingOrder = 5;
    }
}

// The same picture with plain SDL: one atlas texture, one texture per label.
struct PlainSdl {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_Rect> labelRects;
    std::vector<Placement> places = Places();

    PlainSdl() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 48 * 8, 48, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<std::uint8_t*>(sheet->pixels);
        for (int i = 0; i < 8; ++i)
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) {
                    const Color c = Disc(i, x, y);
                    std::uint8_t* p = px + y * sheet->pitch + (i * 48 + x) * 4;
                    p[0] = static_cast<std::uint8_t>(c.r * 255), p[1] = static_cast<std::uint8_t>(c.g * 255);
                    p[2] = static_cast<std::uint8_t>(c.b * 255), p[3] = static_cast<std::uint8_t>(c.a * 255);
                }
        atlas = SDL_CreateTextureFromSurface(renderer, sheet);
        SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(sheet);
        TTF_Init();
        TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 28);
        for (int i = 0; i < kLabels; ++i) {
            const std::string text = "Score 分数 " + std::to_string(i * 137);
            SDL_Surface* s =
                font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
            if (!s) continue;
            const Placement& p = places[kSprites + i];
            labelRects.push_back({static_cast<int>(kW / 2 + p.x * 100 - s->w / 2.f),
                                  static_cast<int>(kH / 2 - p.y * 100 - s->h / 2.f), s->w, s->h});
            labels.push_back(SDL_CreateTextureFromSurface(renderer, s));
            SDL_FreeSurface(s);
        }
        if (font) TTF_CloseFont(font);
    }
    ~PlainSdl() {
        for (auto* t : labels)
            SDL_DestroyTexture(t);
        SDL_DestroyTexture(atlas);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        TTF_Quit();
    }
    void Frame() {
        SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
        SDL_RenderClear(renderer);
        // Lower sorting orders first, as the engine sorts them.
        for (int order = 0; order < 3; ++order)
            for (int i = order; i < kSprites; i += 3) {
                const Placement& p = places[i];
                const SDL_Rect src{(i % 8) * 48, 0, 48, 48};
                const SDL_FRect dst{kW / 2 + p.x * 100 - 24, kH / 2 - p.y * 100 - 24, 48, 48};
                if (g_rotated)
                    SDL_RenderCopyExF(renderer, atlas, &src, &dst, -p.angle, nullptr, SDL_FLIP_NONE);
                else
                    SDL_RenderCopyF(renderer, atlas, &src, &dst);
            }
        for (std::size_t i = 0; i < labels.size(); ++i)
            SDL_RenderCopy(renderer, labels[i], nullptr, &labelRects[i]);
        SDL_RenderPresent(renderer);
    }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void RunRatio(benchmark::State& state, bool rotated, bool windowLike = false) {
    g_rotated = rotated;
    if (windowLike) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // SDL would wait out a made-up refresh otherwise
    }
    auto data = std::filesystem::temp_directory_path() / "farm-bench-ratio-render";
    EngineOptions opt;
    opt.renderer = RendererKind::Headless;
    opt.dataDir = data;
    Log::SetEcho(false);
    std::vector<double> engineMs, plainMs;
    {
        Engine e(opt);
        Boot(e);
        if (windowLike) {
            RenderModule::Get()->Reset(RendererKind::Window, kW, kH);
            if (RenderModule::Get()->kind() != RendererKind::Window) {
                state.SkipWithError("no window on the dummy video driver");
                Shutdown(e);
                return;
            }
        }
        SceneManager::RegisterScene("RatioRender", BuildScene);
        SceneManager::LoadScene("RatioRender");
        e.Step(1.f / 60);  // first frame: uploads and text rendering
        PlainSdl plain;
        plain.Frame();
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            e.Step(1.f / 60);
            auto t1 = std::chrono::steady_clock::now();
            plain.Frame();
            auto t2 = std::chrono::steady_clock::now();
            engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            plainMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        }
        Shutdown(e);
    }
    std::filesystem::remove_all(data);
    const double en = Median(engineMs), pl = Median(plainMs);
    state.counters["engine_ms"] = en;
    state.counters["sdl_ms"] = pl;
    state.counters["ratio"] = pl > 0 ? en / pl : 0;
}

void BM_Draw_EngineVsSdl_Upright(benchmark::State& state) {
    RunRatio(state, false);
}
void BM_Draw_EngineVsSdl_Turned(benchmark::State& state) {
    RunRatio(state, true);
}

void BM_Draw_EngineVsSdl_WindowLike_Upright(benchmark::State& state) {
    RunRatio(state, false, true);
}
void BM_Draw_EngineVsSdl_WindowLike_Turned(benchmark::State& state) {
    RunRatio(state, true, true);
}

}  // namespace

BENCHMARK(BM_Draw_EngineVsSdl_Upright)
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw_EngineVsSdl_Turned)
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw_EngineVsSdl_WindowLike_Upright)
    ->UseManualTime()
    ->Iterations(30)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw_EngineVsSdl_WindowLike_Turned)
    ->UseManualTime()
    ->Iterations(30)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
