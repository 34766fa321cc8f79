#include "engine/platform/Application.hpp"

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/anim/AnimModule.hpp"
#include "engine/audio/AudioModule.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/io/AssetBundle.hpp"
#include "engine/io/Resources.hpp"
#include "engine/io/Settings.hpp"
#include "engine/io/WebModule.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/platform/StartupTimes.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/ui/InputReplay.hpp"
#include "engine/ui/UIModule.hpp"

namespace engine {

namespace {
RuntimePlatform g_platform = RuntimePlatform::Desktop;
CommandLine g_cl;
std::filesystem::path g_dataPath;
std::filesystem::path g_assetsPath;

// Seconds on the command line: a finite number in [lo, kMaxSeconds] ("inf", "nan" and huge values are
// refused rather than left to run forever or to overflow the frame clock).
constexpr double kMaxSeconds = 24 * 60 * 60;
CLI::Validator SecondsIn(double lo, bool loIncluded) {
    return CLI::Validator(
        [lo, loIncluded](std::string& text) -> std::string {
            double v = 0;
            std::size_t used = 0;
            try {
                v = std::stod(text, &used);
            } catch (...) {
                return "not a number of seconds: " + text;
            }
            if (used != text.size() || !std::isfinite(v) || v < lo || (!loIncluded && v == lo) ||
                v > kMaxSeconds)
                return "takes seconds " + std::string(loIncluded ? "from " : "above ") +
                       CLI::detail::to_string(lo) + " up to " +
                       std::to_string(static_cast<int>(kMaxSeconds)) + ", not " + text;
            return {};
        },
        "SECONDS");
}
}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args);
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    CLI::App app("A children's farm game.", "farm");
    app.set_help_flag("-h,--help", "show the flags and exit");
    app.add_flag("--headless", cl.headless, "no window and no sound device (software drawing, silent sound)");
    std::string seconds, shotEvery, seed;
    app.add_option("--seconds", seconds, "stop after S seconds of game time, exit status 0")
        ->type_name("S")
        ->check(SecondsIn(0, true));
    app.add_option("--input", cl.input, "replay recorded touches and keys (exit status 2 when unreadable)")
        ->type_name("FILE");
    app.add_option("--shots", cl.shots, "write PNG screenshots into DIR (headless drawing)")
        ->type_name("DIR");
    app.add_option("--shot-every", shotEvery, "seconds between screenshots (default 1)")
        ->type_name("S")
        ->check(SecondsIn(0, false));
    app.add_option("--data-dir", cl.dataDir, "the per-user data folder (settings, caches); FARM_DATA_DIR too")
        ->type_name("DIR");
    app.add_option("--seed", seed, "seed of the game's random numbers (a whole number from 0)")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                const bool digits =
                    !text.empty() && text.size() <= 20 &&
                    std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
                if (!digits) return "takes a whole number from 0, not " + text;
                try {
                    (void)std::stoull(text);
                } catch (...) {
                    return "too large: " + text;
                }
                return {};
            },
            "N"));
    app.add_option("--scene", cl.scene, "start in this scene instead of the splash screen")
        ->type_name("NAME")
        ->check(CLI::Validator(
            [](std::string& t) { return t.empty() ? std::string("needs a scene name") : ""; }, "NAME"));
    app.add_option("--model", cl.model, "\"debug\" selects the test build's behaviour")->type_name("MODEL");
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        cl.help = true;
        cl.helpText = app.help();
        return cl;
    } catch (const CLI::ParseError& e) {
        cl.errors.push_back(e.what());
        return cl;
    }
    if (!seconds.empty()) cl.seconds = std::stof(seconds);
    if (!shotEvery.empty()) cl.shotEvery = std::stof(shotEvery);
    if (!seed.empty()) cl.seed = std::stoull(seed);
    return cl;
}

RuntimePlatform Application::platform() {
    return g_platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    g_platform = p;
}
void Application::Quit() {
    if (Engine::Exists()) Engine::Get().RequestQuit();
}
const CommandLine& Application::commandLine() {
    return g_cl;
}
void Application::SetCommandLine(CommandLine cl) {
    g_cl = std::move(cl);
}

std::filesystem::path Application::dataPath() {
    return g_dataPath;
}
std::filesystem::path Application::assetsPath() {
    return g_assetsPath;
}
std::filesystem::path Application::streamingAssetsPath() {
    return g_assetsPath / "StreamingAssets";
}

std::filesystem::path Application::DefaultDataPath() {
    if (const char* env = std::getenv("FARM_DATA_DIR"); env && *env) return env;
    char* p = SDL_GetPrefPath("farmkids", "farm");
    if (!p) return std::filesystem::temp_directory_path() / "farm-data";
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

bool Boot(Engine& e) {
    const auto& opt = e.options();
    g_assetsPath = opt.assetsDir.empty() ? std::filesystem::path(FARM_SOURCE_DIR) / "assets" : opt.assetsDir;
    g_dataPath = opt.dataDir.empty() ? Application::DefaultDataPath() : opt.dataDir;
    const bool mounted = Resources::Mount(g_assetsPath);
    Resources::RegisterLoader(typeid(TextAsset), {"txt", "json", "bytes", "csv"},
                              [](const std::string& bytes, const std::string&) {
                                  auto t = std::make_shared<TextAsset>();
                                  t->text = bytes;
                                  return t;
                              });
    Settings::Open(g_dataPath);
    StartupTimes::Mark("files and settings");
    // Only a game in a window hands links to the system; headless runs and tests record them.
    if (opt.renderer == RendererKind::Window)
        UrlOpener::SetHandler(nullptr);
    else
        UrlOpener::RecordOnly();

    // Settings are flushed once per frame, at its end.
    struct SettingsFlush : Module {
        void OnEndFrame() override { Settings::Save(); }
    };
    e.AddModule(std::make_unique<SettingsFlush>());
    e.AddModule(std::make_unique<AudioModule>(opt.audio));
    StartupTimes::Mark("sound");
    e.AddModule(std::make_unique<WebModule>());
    StartupTimes::Mark("network");
    e.AddModule(std::make_unique<AnimModule>());
    e.AddModule(std::make_unique<RenderModule>(opt.renderer, opt.width, opt.height));
    StartupTimes::Mark("render module");
    InstallPhysics(e);
    e.AddModule(std::make_unique<UIModule>());
    AssetBundle::Install(e);
    StartupTimes::Mark("other modules");
    return mounted;
}

void Shutdown(Engine&) {
    Settings::Close();
    Resources::Unmount();
}

int Application::Main(int argc, char** argv, const GameConfig& game) {
    StartupTimes::Mark("before main");
    // glibc's mmap threshold is left sliding on purpose. Fixed low, it put every large picture block
    // on pages of its own, and SDL's software renderer, which steps a little past the end of a block
    // it draws from, then faulted (a window crashed drawing a full-width backdrop at the bottom edge).
    CommandLine cl = CommandLine::Parse(argc, argv);
    if (cl.help) {
        std::fputs(cl.helpText.c_str(), stdout);
        return 0;
    }
    // Bad input is one line and status 2, before anything starts: a road run must never pass while
    // replaying nothing.
    if (!cl.errors.empty()) {
        std::fprintf(stderr, "farm: %s (see --help)\n", cl.errors.front().c_str());
        return 2;
    }
    if (!cl.input.empty()) {
        std::string err;
        if (!InputReplay::Load(cl.input, &err)) {
            std::fprintf(stderr, "farm: cannot replay %s: %s\n", cl.input.string().c_str(), err.c_str());
            return 2;
        }
    }
    SetCommandLine(cl);

    bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    EngineOptions opt;
    opt.dataDir = cl.dataDir;
    if (cl.seed) opt.seed = *cl.seed;
    opt.renderer = (cl.headless || !hasDisplay) ? RendererKind::Headless : RendererKind::Window;
    opt.audio = (cl.headless || !hasDisplay) ? AudioKind::Silent : AudioKind::Device;
    // A silent run mixes on OpenAL's loopback device alone: no output backend is probed (the probe
    // loads jack and libdb, 2.4 MB resident), unless the user names OpenAL's drivers himself.
    if (opt.audio == AudioKind::Silent) ::setenv("ALSOFT_DRIVERS", "null", 0);
    opt.realtime = opt.renderer == RendererKind::Window;
    if (const char* env = std::getenv("FARM_ASSETS_DIR"); env && *env) opt.assetsDir = env;

    int status = 0;
    {
        Engine engine(opt);
        if (!Boot(engine)) {
            // Without its pictures and scenes the game cannot run: stop with a clear message rather
            // than a screenful of missing-picture warnings.
            Shutdown(engine);
            std::fprintf(stderr, "farm: cannot open the game's assets at %s\n",
                         Application::assetsPath().c_str());
            return 1;
        }
        if (game.registerContent) game.registerContent();
        StartupTimes::Mark("content");
        std::string first = cl.scene.empty() ? game.firstScene : cl.scene;
        const bool loaded = SceneManager::LoadScene(first);
        StartupTimes::Mark("first scene");
        if (!loaded) {
            status = 1;
        } else {
            const float frame = 1.f / 60.f;
            auto next = std::chrono::steady_clock::now();
            auto last = next;
            double elapsed = 0;
            bool firstFrame = true;
            while (!engine.quitRequested()) {
                float dt = frame;
                if (opt.realtime && firstFrame) {
                    // The first frame is drawn at once, as one whole frame of time: nothing is shown
                    // yet that a wait would pace.
                    next = last = std::chrono::steady_clock::now();
                } else if (opt.realtime) {
                    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
                    next += std::chrono::microseconds(1000000 / fps);
                    std::this_thread::sleep_until(next);
                    auto now = std::chrono::steady_clock::now();
                    dt = std::chrono::duration<float>(now - last).count();
                    last = now;
                    if (now - next > std::chrono::milliseconds(250)) next = now;
                }
                engine.Step(dt);
                // Where a window start went, for the debug model (the release model's log is off).
                if (firstFrame && opt.renderer == RendererKind::Window && !StartupTimes::Report().empty())
                    Log::Info("Start-up: " + StartupTimes::Report());
                firstFrame = false;
                elapsed += dt;
                if (cl.seconds && elapsed >= *cl.seconds) break;
            }
            engine.NotifyQuit();
        }
        Shutdown(engine);
    }
    return status;
}

}  // namespace engine
