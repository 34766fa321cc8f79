#pragma once
#include <filesystem>
#include <string>

#include "app/App.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/platform/Application.hpp"

namespace farmbench {

inline constexpr float kFrame = 1.f / 60;

// Runs `body(engine)` on the booted game with its content, a 1280x720 screen of the given kind and a
// fresh data folder of its own (removed afterwards).
template <class Body>
void WithFarmEngine(engine::RendererKind kind, const std::string& dataName, Body body) {
    auto data = std::filesystem::temp_directory_path() / dataName;
    std::filesystem::remove_all(data);
    engine::EngineOptions opt;
    opt.renderer = kind;
    opt.dataDir = data;
    opt.width = 1280;
    opt.height = 720;
    engine::Log::SetEcho(false);
    {
        engine::Engine e(opt);
        Boot(e);
        RegisterContent();
        body(e);
        Shutdown(e);
    }
    std::filesystem::remove_all(data);
}

}  // namespace farmbench
