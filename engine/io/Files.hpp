#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain file helpers for the data folder and other real paths (not the resource root).
class Files {
public:
    static bool Exists(const std::filesystem::path& p);
    static std::optional<std::string> ReadAll(const std::filesystem::path& p);
    static std::vector<std::string> ReadLines(const std::filesystem::path& p);
    // Writes to a temporary file beside the target, syncs it and renames it over the target, so a
    // crash leaves either the old or the new content. False (and a warning) on failure.
    static bool WriteAtomic(const std::filesystem::path& p, std::string_view content);
    static bool MakeFolders(const std::filesystem::path& p);

    // Test seam: when set, WriteAtomic stops after writing the temporary file (as a crash would).
    static void SimulateCrashBeforeRename(bool on);
};

}  // namespace engine
