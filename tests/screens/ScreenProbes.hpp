#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/MgrLevel.hpp"
#include "engine/Audio.hpp"
#include "engine/Core.hpp"
#include "engine/Render.hpp"
#include "engine/UI.hpp"
#include "engine/io/Settings.hpp"
#include "support/TestWorld.hpp"

// Probes shared by the screen tests and the road tests: what was played and what was asked to load,
// each with the scaled game time it happened at, counted from a chosen start.
namespace screens_test {

struct Timed {
    double t;  // scaled game time
    std::string what;
    double real = 0;  // unscaled time since the engine started
    // Of a load request: its delay and mode.
    float delay = 0;
    LoadMode mode = LoadMode::Default;
};

// Sounds, seen as the sound objects "Audio:<clip>" that MgrAudio creates, by the frame they appear.
class SoundLog {
public:
    void Poll(double origin) {
        for (engine::AudioSource* src : engine::GameObject::FindObjectsOfType<engine::AudioSource>()) {
            const std::string& name = src->gameObject().name();
            if (name.rfind("Audio:", 0) != 0 || !seen_.insert(src->InstanceId()).second) continue;
            entries.push_back({engine::Time::time() - origin, name.substr(6)});
        }
    }
    int Count(const std::string& clip) const {
        int n = 0;
        for (auto& e : entries)
            n += e.what == clip;
        return n;
    }
    std::vector<Timed> entries;

private:
    std::set<std::uint64_t> seen_;
};

// Accepted load requests of MgrLevel, with their delay and mode.
class LoadLog {
public:
    LoadLog() {
        App::Level()->AddLoadRequestListener([this](const std::string& scene) {
            const MgrLevel& level = *App::Level();
            entries.push_back({engine::Time::time() - origin, scene, engine::Time::unscaledTime(),
                               level._TargetDelay, level._TargetMode});
        });
    }
    // Exactly one request so far, for scene with this delay and mode.
    void ExpectOnly(const std::string& scene, float delay, LoadMode mode) const {
        ASSERT_EQ(entries.size(), 1u);
        Expect(0, scene, delay, mode);
    }
    void Expect(std::size_t i, const std::string& scene, float delay, LoadMode mode) const {
        ASSERT_LT(i, entries.size());
        EXPECT_EQ(entries[i].what, scene);
        EXPECT_FLOAT_EQ(entries[i].delay, delay) << scene;
        EXPECT_EQ(static_cast<int>(entries[i].mode), static_cast<int>(mode)) << scene;
    }
    double origin = 0;
    std::vector<Timed> entries;
};

// Steps a scene while polling the sounds; all times count from the first frame played.
class Player {
public:
    explicit Player(engine::TestWorld& world) : world_(world) {}
    void For(float seconds) {
        if (origin_ < 0) {
            world_.Step();
            origin_ = engine::Time::time();
            loads.origin = origin_;
            sounds.Poll(origin_);
        }
        const double end = Now() + seconds;
        while (Now() < end - 1e-6) {
            world_.Step();
            sounds.Poll(origin_);
        }
    }
    double Now() const { return engine::Time::time() - origin_; }
    SoundLog sounds;
    LoadLog loads;

private:
    engine::TestWorld& world_;
    double origin_ = -1;
};

// A headless world with the game's content, the test model (the log stays on, so errors fail tests)
// and the App root made.
inline engine::TestWorld::Options GameContent() {
    engine::TestWorld::Options o;
    o.registerContent = true;
    return o;
}
inline void UseTestModel() {
    engine::Settings::SetString("ExportModel", "debug");
}

// The screen point over a UI or world object, through the camera that draws it.
inline engine::Vec2 ScreenPointOf(const engine::GameObject& obj) {
    engine::Camera* cam = nullptr;
    if (engine::UIRoot* root = engine::UIRoot::Of(obj))
        cam = root->camera();
    else
        cam = engine::Camera::main();
    const engine::Vec3 s = cam->WorldToScreenPoint(obj.transform().position());
    return {s.x, s.y};
}

// A tap: finger down on one frame, up on the next.
inline void Tap(engine::TestWorld& world, engine::Vec2 screen) {
    engine::Input::InjectTouch(0, screen, engine::TouchPhase::Began);
    world.Step();
    engine::Input::InjectTouch(0, screen, engine::TouchPhase::Ended);
    world.Step();
}
inline void Tap(engine::TestWorld& world, const engine::GameObject& obj) {
    Tap(world, ScreenPointOf(obj));
}
inline void BackKey(engine::TestWorld& world) {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    world.Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    world.Step();
}

}  // namespace screens_test
