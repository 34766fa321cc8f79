#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/MgrAudio.hpp"
#include "engine/Core.hpp"
#include "engine/io/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/InputReplay.hpp"
#include "scenery/TapPlaneCollider.hpp"
#include "support/TestWorld.hpp"

namespace roadkit {

// A headless world with the game's scenes and templates registered.
inline engine::TestWorld::Options Game() {
    engine::TestWorld::Options o;
    o.registerContent = true;
    return o;
}

// A recorded road: the game's world in the test model (the engine log stays on, so every warning on
// the way is seen), the scenes it arrives at, and the touches of one recording under tests/road/data.
struct Road {
    engine::TestWorld world{Game()};
    std::vector<std::string> scenes;  // every arrival, "Loading" included
    std::optional<engine::InputReplay> replay;

    explicit Road(const std::string& recording) {
        engine::Settings::SetString("ExportModel", "debug");
        engine::SceneManager::sceneLoaded().Add(
            [this](engine::Scene& s, engine::LoadSceneKind) { scenes.push_back(s.name()); });
        std::string error;
        replay = engine::InputReplay::Load(
            std::filesystem::path(FARM_SOURCE_DIR) / "tests/road/data" / recording, &error);
        EXPECT_TRUE(replay) << error;
    }
    // One frame with the touches due at `t` seconds of the recording.
    void Step(double t) {
        if (replay) replay->Advance(t);
        world.Step();
    }
    // The arrivals without the "Loading" screens in between.
    std::vector<std::string> Arrivals() const {
        std::vector<std::string> road;
        for (auto& s : scenes)
            if (s != "Loading") road.push_back(s);
        return road;
    }
};

// Fails on every warning so far of a missing template, picture or clip, and of any of `more`.
inline void ExpectNothingMissing(const engine::TestWorld& w, std::initializer_list<const char*> more = {}) {
    for (const auto& msg : w.warnings()) {
        for (const char* missing :
             {"No template", "Missing picture", "Could not decode picture", "There is no this audio clip"})
            EXPECT_EQ(msg.find(missing), std::string::npos) << msg;
        for (const char* text : more)
            EXPECT_EQ(msg.find(text), std::string::npos) << msg;
    }
}

using engine::StepUntil;

// The sounds started so far, by clip name.
struct Sounds {
    std::vector<std::uint64_t> seen;
    std::vector<std::string> names;
    void Poll() {
        auto* root = MgrAudio::AudioRoot.get();
        if (!root) return;
        for (auto* c : root->transform().children()) {
            auto id = c->gameObject().InstanceId();
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
            seen.push_back(id);
            names.push_back(c->gameObject().name().substr(6));
        }
    }
    int Prefix(const std::string& p) const {
        return static_cast<int>(
            std::count_if(names.begin(), names.end(), [&](auto& n) { return n.rfind(p, 0) == 0; }));
    }
};

// Where a creature's picture shows on the screen: the middle of its tap area.
inline engine::Vec2 ScreenOfCreature(engine::GameObject& g) {
    auto* tap = g.GetComponentInChildren<TapPlaneCollider>();
    engine::Vec3 centre = g.transform().TransformPoint(engine::Vec3(tap ? tap->centre : engine::Vec2{}, 0));
    return engine::Camera::main()->WorldToScreenPoint(centre).xy();
}

// A tap with a second finger, then the sounds it started.
inline void Tap(engine::TestWorld& w, Sounds& s, engine::Vec2 at) {
    engine::Input::InjectTouch(1, at, engine::TouchPhase::Began);
    w.Step();
    engine::Input::InjectTouch(1, at, engine::TouchPhase::Ended);
    w.Step();
    s.Poll();
}

}  // namespace roadkit
