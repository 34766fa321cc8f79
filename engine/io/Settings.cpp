#include "engine/io/Settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

namespace engine {

namespace {
struct Store {
    std::filesystem::path file;
    nlohmann::json data = nlohmann::json::object();
    bool dirty = false;
    bool open = false;
};
Store& S() {
    static Store s;
    return s;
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
}  // namespace

void Settings::Open(const std::filesystem::path& dataDir) {
    auto& s = S();
    s = Store{};
    s.open = true;
    Files::MakeFolders(dataDir);
    s.file = dataDir / "settings.json";
    auto text = Files::ReadAll(s.file);
    if (!text) return;
    try {
        auto j = nlohmann::json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        s.data = std::move(j);
    } catch (const std::exception& e) {
        auto aside = s.file;
        aside += ".damaged";
        std::error_code ec;
        std::filesystem::rename(s.file, aside, ec);
        Log::Warning("Settings file was damaged (" + std::string(e.what()) + "); kept as " + aside.string() +
                     ", starting with defaults");
        s.data = nlohmann::json::object();
    }
}

void Settings::Close() {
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
    return v && v->is_number_integer() ? v->get<int>() : def;
}

float Settings::GetFloat(std::string_view key, float def) {
    auto* v = Get(key);
    return v && v->is_number_float() ? v->get<float>() : def;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}
void Settings::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void Settings::SetFloat(std::string_view key, float value) {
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
    if (!Files::WriteAtomic(s.file, s.data.dump(2))) return false;
    s.dirty = false;
    return true;
}

}  // namespace engine
