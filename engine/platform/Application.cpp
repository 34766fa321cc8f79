#include "engine/platform/Application.hpp"

#include <SDL.h>

#include <chrono>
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
#include "engine/platform/UrlOpener.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/ui/UIModule.hpp"

namespace engine {

namespace {
RuntimePlatform g_platform = RuntimePlatform::Desktop;
CommandLine g_cl;
std::filesystem::path g_dataPath;
std::filesystem::path g_assetsPath;

bool ParseFloat(const std::string& s, float& out) {
    try {
        std::size_t n = 0;
        out = std::stof(s, &n);
        return n == s.size();
    } catch (...) {
        return false;
    }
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
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                cl.errors.push_back(a + " needs a value");
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--seconds") {
            float f;
            if (value(v) && ParseFloat(v, f) && f >= 0)
                cl.seconds = f;
            else
                cl.errors.push_back("--seconds takes a number of seconds");
        } else if (a == "--shot-every") {
            float f;
            if (value(v) && ParseFloat(v, f) && f > 0)
                cl.shotEvery = f;
            else
                cl.errors.push_back("--shot-every takes a positive number of seconds");
        } else if (a == "--input") {
            if (value(v)) cl.input = v;
        } else if (a == "--shots") {
            if (value(v)) cl.shots = v;
        } else if (a == "--data-dir") {
            if (value(v)) cl.dataDir = v;
        } else if (a == "--scene") {
            if (value(v)) cl.scene = v;
        } else if (a == "--model") {
            if (value(v)) cl.model = v;
        } else if (a == "--seed") {
            if (value(v)) {
                try {
                    cl.seed = std::stoull(v);
                } catch (...) {
                    cl.errors.push_back("--seed takes a whole number");
                }
            }
        } else {
            cl.errors.push_back("unknown flag " + a);
        }
    }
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

void Boot(Engine& e) {
    const auto& opt = e.options();
    g_assetsPath = opt.assetsDir.empty() ? std::filesystem::path(FARM_SOURCE_DIR) / "assets" : opt.assetsDir;
    g_dataPath = opt.dataDir.empty() ? Application::DefaultDataPath() : opt.dataDir;
    Resources::Mount(g_assetsPath);
    Resources::RegisterLoader(typeid(TextAsset), {"txt", "json", "bytes", "csv"},
                              [](const std::string& bytes, const std::string&) {
                                  auto t = std::make_shared<TextAsset>();
                                  t->text = bytes;
                                  return t;
                              });
    Settings::Open(g_dataPath);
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
    e.AddModule(std::make_unique<WebModule>());
    e.AddModule(std::make_unique<AnimModule>());
    e.AddModule(std::make_unique<RenderModule>(opt.renderer, opt.width, opt.height));
    InstallPhysics(e);
    e.AddModule(std::make_unique<UIModule>());
    AssetBundle::Install(e);
}

void Shutdown(Engine&) {
    Settings::Close();
    Resources::Unmount();
}

int Application::Main(int argc, char** argv, const GameConfig& game) {
    CommandLine cl = CommandLine::Parse(argc, argv);
    for (auto& err : cl.errors)
        Log::Error(err);
    if (!cl.errors.empty()) return 2;
    SetCommandLine(cl);

    bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    EngineOptions opt;
    opt.dataDir = cl.dataDir;
    if (cl.seed) opt.seed = *cl.seed;
    opt.renderer = (cl.headless || !hasDisplay) ? RendererKind::Headless : RendererKind::Window;
    opt.audio = (cl.headless || !hasDisplay) ? AudioKind::Silent : AudioKind::Device;
    opt.realtime = opt.renderer == RendererKind::Window;

    int status = 0;
    {
        Engine engine(opt);
        Boot(engine);
        if (game.registerContent) game.registerContent();
        std::string first = cl.scene.empty() ? game.firstScene : cl.scene;
        if (!SceneManager::LoadScene(first)) {
            status = 1;
        } else {
            const float frame = 1.f / 60.f;
            auto next = std::chrono::steady_clock::now();
            auto last = next;
            double elapsed = 0;
            while (!engine.quitRequested()) {
                float dt = frame;
                if (opt.realtime) {
                    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
                    next += std::chrono::microseconds(1000000 / fps);
                    std::this_thread::sleep_until(next);
                    auto now = std::chrono::steady_clock::now();
                    dt = std::chrono::duration<float>(now - last).count();
                    last = now;
                    if (now - next > std::chrono::milliseconds(250)) next = now;
                }
                engine.Step(dt);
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
