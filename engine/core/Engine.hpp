#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"

namespace engine {

// A service plugged into the frame (physics, drawing, sound, input, ...). Each hook runs at its
// place in the frame, in the order the modules were added.
class Module {
public:
    virtual ~Module() = default;
    virtual void OnInput() {}                                      // 1. collect input
    virtual void OnPhysicsStep(float /*dt_sec*/) {}                // 2. after per-step callbacks and routines
    virtual void OnUpdate() {}                                     // 3. after per-frame callbacks (UI events)
    virtual void OnAnimate(float /*dt*/, float /*unscaledDt*/) {}  // 4. tweens, animators
    virtual void OnLate() {}                                       // 5. after late callbacks
    virtual void OnDraw() {}                                       // 6. draw scenes (before OnGUI)
    virtual void OnAfterGUI() {}                                   //    after the immediate-mode pass
    virtual void OnEndFrame() {}                                   // 7. end of frame
    virtual void OnSceneUnloading(Scene&) {}                       // before a scene's objects go
};

enum class RendererKind { None, Headless, Window };
enum class AudioKind { Silent, Device };

struct EngineOptions {
    std::filesystem::path assetsDir;  // resource root; empty: the source tree's assets/
    std::filesystem::path dataDir;    // per-user data folder; empty: SDL's pref path
    RendererKind renderer = RendererKind::None;
    AudioKind audio = AudioKind::Silent;
    int width = 1280, height = 720;
    std::uint64_t seed = 1;
    bool realtime = false;  // true: the loop sleeps to the target frame rate
};

// The running engine: one per process (tests make and drop their own). Frame order:
// input; physics steps of 0.02 s (per-step callbacks, step routines, world step and contacts);
// per-frame callbacks, UI events and routines; tweens and animators; late callbacks; drawing and the
// immediate-mode pass; end-of-frame routines, scene changes, deferred destroys, settings flush.
class Engine {
public:
    explicit Engine(EngineOptions opt = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    const EngineOptions& options() const { return opt_; }
    template <class T>
    T& AddModule(std::unique_ptr<T> m) {
        T& ref = *m;
        modules_.push_back(std::move(m));
        return ref;
    }
    template <class T>
    T* FindModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // Runs exactly one frame of dt_sec real seconds.
    void Step(float dt_sec);
    bool inFrame() const { return inFrame_; }
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Calls OnApplicationQuit on every component.
    void NotifyQuit();

    // Most physics steps one frame may run; the rest of a stall is dropped.
    static constexpr int kMaxStepsPerFrame = 8;

    struct Impl;

private:
    friend Impl& RT();  // the engine-internal state (engine/core/detail/Runtime.hpp)
    EngineOptions opt_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<Module>> modules_;
    bool inFrame_ = false;
    bool quit_ = false;
    friend struct EngineAccess;
};

}  // namespace engine
