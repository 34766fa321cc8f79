#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core.hpp"

namespace engine {

// A headless engine for tests: manual clock, no renderer, silent sound, a fresh temporary data folder.
// Any error logged while it lives fails the test unless expected with ExpectError.
class TestWorld {
public:
    struct Options {
        float frame = 1.f / 60.f;       // seconds of one Step()
        std::filesystem::path dataDir;  // reuse a folder (e.g. for a second start); empty: a new one
        bool registerContent = false;   // register the game's scenes and templates
        bool online = false;            // false: the network reads as unreachable (Network::IsReachable)
        AudioKind audio = AudioKind::Silent;
    };
    TestWorld();
    explicit TestWorld(Options opt);
    ~TestWorld();

    Engine& engine() { return *engine_; }
    Scene& scene();  // the active scene (a blank "Test" scene is loaded at start)
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void Step();  // one frame
    void Step(int frames);
    void StepSeconds(float seconds);  // whole frames until this much time has passed
    float frame() const { return opt_.frame; }

    GameObject& Create(std::string name = "GameObject") { return GameObject::Create(std::move(name)); }

    // Errors and warnings seen so far; an error containing `text` is expected (not a failure).
    void ExpectError(std::string text) { expected_.push_back(std::move(text)); }
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool SawWarning(const std::string& text) const;
    bool SawError(const std::string& text) const;

private:
    Options opt_;
    std::filesystem::path dataDir_;
    bool ownDataDir_ = false;
    std::unique_ptr<Engine> engine_;
    int logSub_ = 0;
    std::vector<std::string> expected_, warnings_, errors_;
};

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Steps frames until the condition holds or the time runs out; true when it held.
template <class F>
bool StepUntil(TestWorld& w, float seconds, F done) {
    for (float t = 0; t < seconds; t += w.frame()) {
        if (done()) return true;
        w.Step();
    }
    return done();
}

}  // namespace engine
