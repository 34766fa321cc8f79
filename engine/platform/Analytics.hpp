#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The game's event log, kept on the device: each event is one JSON line appended to "analytics.jsonl"
// in the data folder: {"event": name, "params": {...}, "time": seconds since 1970, "frame": n}.
class Analytics {
public:
    using Params = std::map<std::string, std::string>;
    static void LogEvent(std::string_view name, const Params& params = {});
    static constexpr const char* kFileName = "analytics.jsonl";
};

}  // namespace engine
