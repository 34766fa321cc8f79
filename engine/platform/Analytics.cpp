/*
 * Appends each event to the log as one line of JSON. The file is opened and closed within each
 * call, so no handle stays open between events, and a failed open ends in a warning about the
 * folder.
 */
#include "engine/platform/Analytics.hpp"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/io/Files.hpp"
#include "engine/platform/Application.hpp"

namespace engine {

void Analytics::LogEvent(std::string_view name, const Params& params) {
    const auto folder = Application::dataPath();
    // Without a data folder the event is dropped silently.
    if (folder.empty()) return;
    nlohmann::json line;
    line["event"] = std::string(name);
    // Set first so that an event without parameters still writes an empty object.
    line["params"] = nlohmann::json::object();
    for (auto& [k, v] : params)
        line["params"][k] = v;
    line["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    line["frame"] = Time::frameCount();
    std::ofstream out(folder / kFileName, std::ios::app | std::ios::binary);
    // Replace bad UTF-8 rather than throw: an event name from game data must not stop the game.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out)
        Files::WarnOnceForFolder(folder, std::string("Cannot write ") + kFileName + " in " + folder.string());
}

}  // namespace engine
