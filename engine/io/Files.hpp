#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain file helpers for the data folder and other real paths (not the resource root).
class Files {
public:
    static constexpr std::size_t kMaxReadBytes = 64u << 20;

    static bool Exists(const std::filesystem::path& p);
    // The whole content of a regular file (links followed) of at most `maxBytes`. Nothing when the file
    // is missing; nothing and a warning when it is not a regular file (a device, a pipe, a folder) or
    // is larger than the cap.
    static std::optional<std::string> ReadAll(const std::filesystem::path& p,
                                              std::size_t maxBytes = kMaxReadBytes);
    // The same without the warning: `why` says what went wrong (empty when the file is just missing).
    static std::optional<std::string> ReadAll(const std::filesystem::path& p, std::size_t maxBytes,
                                              std::string& why);
    static std::vector<std::string> ReadLines(const std::filesystem::path& p,
                                              std::size_t maxBytes = kMaxReadBytes);
    // Writes to a temporary file beside the target, syncs it and renames it over the target, so a
    // crash leaves either the old or the new content. False (and a warning) on failure.
    static bool WriteAtomic(const std::filesystem::path& p, std::string_view content);
    // The same without the warning: on failure `why` says what went wrong, for the caller to report.
    static bool WriteAtomic(const std::filesystem::path& p, std::string_view content, std::string& why);
    static bool MakeFolders(const std::filesystem::path& p);
    // Saving into one folder fails the same way every time (a read-only or missing data folder): the
    // first failure there is said, later ones stay quiet until a write into that folder succeeds again.
    // True when this call said it.
    static bool WarnOnceForFolder(const std::filesystem::path& folder, std::string_view text);

    // Test seam: when set, WriteAtomic stops after writing the temporary file (as a crash would).
    static void SimulateCrashBeforeRename(bool on);
};

}  // namespace engine
