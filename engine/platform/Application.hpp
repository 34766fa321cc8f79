#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhone };

// What the command line asks of a run.
struct CommandLine {
    bool headless = false;
    std::optional<float> seconds;  // stop after this much game time
    std::filesystem::path input;   // recorded touches and keys to replay
    std::filesystem::path shots;   // screenshot folder
    float shotEvery = 1.f;         // seconds between screenshots
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> seed;
    std::string scene;                // first scene instead of the game's own
    std::string model;                // "debug" selects the test behaviour
    std::vector<std::string> errors;  // unknown or malformed flags (the first one found)
    bool help = false;                // --help: print helpText and exit
    std::string helpText;

    static CommandLine Parse(int argc, char** argv);
    static CommandLine Parse(const std::vector<std::string>& args);
};

struct GameConfig {
    std::function<void()> registerContent;
    std::string firstScene;
};

class Application {
public:
    // Runs the game: parses flags, starts the engine, loads the first scene and runs the loop.
    // Returns the process exit status.
    static int Main(int argc, char** argv, const GameConfig& game);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);  // tests pose as a phone
    static bool isMobile() { return platform() != RuntimePlatform::Desktop; }
    static void Quit();
    static const CommandLine& commandLine();
    static void SetCommandLine(CommandLine cl);

    // Per-user data folder (settings, caches); streaming assets (bundles shipped with the game).
    static std::filesystem::path dataPath();
    static std::filesystem::path streamingAssetsPath();
    static std::filesystem::path assetsPath();

    // Default data folder when no flag or variable overrides it: SDL's per-user folder.
    static std::filesystem::path DefaultDataPath();
};

// Starts the engine's services (resources, settings, and every module) for a set of options.
// The game binary and the test world both come through here. False when the asset root cannot be
// mounted (the game binary stops then).
bool Boot(Engine& e);
void Shutdown(Engine& e);

}  // namespace engine
