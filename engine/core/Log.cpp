#include "engine/core/Log.hpp"

#include <unistd.h>

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    bool enabled = true;
    bool echo = true;
    int nextId = 0;
    std::map<int, Log::Listener> listeners;
};
LogState& S() {
    static LogState s;
    return s;
}

// The console mark-up's tags: <color=...>, <b>, <i>, <size=...> and their closing forms.
bool IsTag(std::string_view t) {
    if (!t.empty() && t.front() == '/') t.remove_prefix(1);
    for (std::string_view name : {"color", "b", "i", "size"})
        if (t == name ||
            (t.size() > name.size() && t.substr(0, name.size()) == name && t[name.size()] == '='))
            return true;
    return false;
}
}  // namespace

std::string Log::StripMarkup(std::string_view msg) {
    std::string out;
    out.reserve(msg.size());
    for (std::size_t i = 0; i < msg.size(); ++i) {
        if (msg[i] == '<') {
            const auto end = msg.find('>', i + 1);
            if (end != std::string_view::npos && IsTag(msg.substr(i + 1, end - i - 1))) {
                i = end;
                continue;
            }
        }
        out += msg[i];
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view msg) {
    auto& s = S();
    // The switch is the game's console switch: with it off, the game's own lines go nowhere, but
    // warnings and errors still reach stderr so a failing build never fails silently.
    if (!s.enabled && level == LogLevel::Info) return;
    std::string m(msg);
    if (s.echo) {
        const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
        const std::string shown = ::isatty(STDERR_FILENO) ? StripMarkup(m) : m;
        std::fprintf(stderr, "%s%s\n", tag, shown.c_str());
    }
    if (!s.enabled) return;
    auto copy = s.listeners;  // a listener may unsubscribe itself
    for (auto& [id, fn] : copy)
        fn(level, m);
}

void Log::SetEnabled(bool on) {
    S().enabled = on;
}
bool Log::Enabled() {
    return S().enabled;
}
void Log::SetEcho(bool on) {
    S().echo = on;
}

int Log::Subscribe(Listener fn) {
    int id = ++S().nextId;
    S().listeners[id] = std::move(fn);
    return id;
}

void Log::Unsubscribe(int id) {
    S().listeners.erase(id);
}

}  // namespace engine
