#include "engine/io/Settings.hpp"

#include <stdio.h>  // renameat2

#include <fcntl.h>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/detail/SettingsText.hpp"

namespace engine {

namespace {
struct Store {
    std::filesystem::path file;
    nlohmann::json data = nlohmann::json::object();
    bool dirty = false;
    bool open = false;
    bool canSave = true;   // false when the data folder could not be made
    bool failing = false;  // the last save failed (said once, until one succeeds)
    double retryAt = 0;    // real game time of the next try after a failure
    double backoff = 0;    // seconds until that try; doubles with each failure
};
Store& S() {
    static Store s;
    return s;
}
double Now() {
    return Engine::Exists() ? Time::unscaledTime() : 0.0;
}
const nlohmann::json* Get(std::string_view key) {
    auto& d = S().data;
    auto it = d.find(std::string(key));
    return it == d.end() ? nullptr : &*it;
}
// Storing a value the store already holds changes nothing, so game code that saves its state every
// frame does not cause a synced file write every frame.
void Put(std::string_view key, nlohmann::json v) {
    auto& slot = S().data[std::string(key)];
    if (slot.type() == v.type() && slot == v) return;  // 7 and 7.0 compare equal but read differently
    slot = std::move(v);
    S().dirty = true;
}

// Moves a damaged file aside under the first free name, so an older damaged copy is never replaced.
std::filesystem::path KeepAside(const std::filesystem::path& file) {
    for (int i = 0; i < 100; ++i) {
        auto aside = file;
        aside += i == 0 ? std::string(".damaged") : ".damaged." + std::to_string(i);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno != EEXIST) break;
    }
    return {};
}
}  // namespace

namespace detail {
bool ReadSettingsText(std::string_view text, std::string* why) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (why) *why = e.what();
        return false;
    }
    if (!j.is_object()) {
        if (why) *why = "not an object";
        return false;
    }
    S().data = std::move(j);
    S().dirty = false;
    return true;
}

std::string SettingsText() {
    return S().data.dump(2);
}
}  // namespace detail

void Settings::Open(const std::filesystem::path& dataDir) {
    auto& s = S();
    s = Store{};
    s.open = true;
    s.file = dataDir / "settings.json";
    if (!Files::MakeFolders(dataDir)) {
        s.canSave = false;
        Files::WarnOnceForFolder(
            dataDir, "Cannot make the data folder " + dataDir.string() + "; the game goes on without saving");
        return;
    }
    std::error_code ec;
    const bool present =
        std::filesystem::symlink_status(s.file, ec).type() != std::filesystem::file_type::not_found;
    std::string damage;
    auto text = present ? Files::ReadAll(s.file, kMaxFileBytes, damage) : std::nullopt;
    if (text) {
        if (detail::ReadSettingsText(*text, &damage)) return;
    } else if (present) {
        if (damage.empty()) damage = "not readable";
    } else {
        return;
    }
    const auto aside = KeepAside(s.file);
    Log::Warning("Settings file was damaged (" + damage + "); " +
                 (aside.empty() ? std::string("left in place") : "kept as " + aside.string()) +
                 ", starting with defaults");
    s.data = nlohmann::json::object();
}

void Settings::Close() {
    auto& s = S();
    s.retryAt = 0;  // a last try on the way out
    Save();
    S() = Store{};
}

std::filesystem::path Settings::FilePath() {
    return S().file;
}

bool Settings::HasKey(std::string_view key) {
    return Get(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view def) {
    auto* v = Get(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

int Settings::GetInt(std::string_view key, int def) {
    auto* v = Get(key);
    if (!v || !v->is_number_integer()) return def;
    // A hand-edited file may hold any whole number: one that does not fit an int reads as the default.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : def;
    }
    const auto i = v->get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                        : def;
}

float Settings::GetFloat(std::string_view key, float def) {
    auto* v = Get(key);
    if (!v || !v->is_number_float()) return def;
    const double d = v->get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    return std::isfinite(d) && d >= -kMax && d <= kMax ? static_cast<float>(d) : def;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}
void Settings::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void Settings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Settings key \"" + std::string(key) + "\" not set: " + std::to_string(value) +
                     " is not a number that can be saved");
        return;
    }
    Put(key, static_cast<double>(value) + 0.0);
}

void Settings::DeleteKey(std::string_view key) {
    if (S().data.erase(std::string(key)) > 0) S().dirty = true;
}

void Settings::DeleteAll() {
    S().data = nlohmann::json::object();
    S().dirty = true;
}

bool Settings::Save() {
    auto& s = S();
    if (!s.open || !s.dirty) return !s.dirty;
    if (!s.canSave) return false;
    const double now = Now();
    if (s.failing && now < s.retryAt) return false;
    std::string why;
    if (!Files::WriteAtomic(s.file, detail::SettingsText(), why)) {
        // One warning per run of failures; the tries after it back off up to once a minute.
        if (!s.failing)
            Files::WarnOnceForFolder(s.file.parent_path(), "Cannot save settings (" + why +
                                                               "); the game goes on and tries again later");
        s.failing = true;
        s.backoff = std::min(kMaxRetry_sec, s.backoff > 0 ? s.backoff * 2 : kFirstRetry_sec);
        s.retryAt = now + s.backoff;
        return false;
    }
    s.failing = false;
    s.backoff = 0;
    s.dirty = false;
    return true;
}

}  // namespace engine
