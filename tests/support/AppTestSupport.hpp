#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/App.hpp"
#include "app/MgrLanguage.hpp"

// A test edition of the template "App" (registered anew by each call, replacing any other "App").
struct TestAppOptions {
    ExportModel model = ExportModel::Debug;  // the test model keeps the log on, so errors fail tests
    AssetType assets = AssetType::Resource;
    std::string gesture{};  // template name for _FingerGesture
    std::string console{};  // template name for _DebugConsole
    std::uint32_t languages = (1u << 0) | (1u << 9);
    bool withData = true;
    bool withLanguage = true;
    // Runs on the root after the standard children are made (extra managers, fields).
    std::function<void(engine::GameObject&)> extra{};
};
void RegisterTestApp(TestAppOptions opt = {});

// Makes the files of a folder visible in the resource tree (appended after the game's assets).
void MountExtraAssets(const std::filesystem::path& folder);
void UnmountExtraAssets(const std::filesystem::path& folder);
