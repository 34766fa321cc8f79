#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value settings store: string, int and float keys kept in "settings.json" in the data folder.
// Changes are written at the end of the frame (at most once per frame) to a temporary file that is
// synced and renamed over the old one. A damaged file (unreadable JSON, not a regular file, larger than
// kMaxFileBytes) is moved aside under the first free name ("settings.json.damaged", then ".damaged.1",
// ...) and the game starts with defaults and a warning. A key holds one type; reading it as another gives
// the default. A float that is not finite is refused with a warning. A failed save is said once; later
// tries back off (kFirstRetry_sec, doubling up to kMaxRetry_sec of real time) and the game plays on.
class Settings {
public:
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr double kFirstRetry_sec = 1;
    static constexpr double kMaxRetry_sec = 60;

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes now; true when the file holds them.
    static bool Save();

    // Opens the store of a data folder (the engine does this at start).
    static void Open(const std::filesystem::path& dataDir);
    static void Close();
    static std::filesystem::path FilePath();
};

}  // namespace engine
