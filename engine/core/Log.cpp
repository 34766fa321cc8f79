#include "engine/core/Log.hpp"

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
}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    auto& s = S();
    if (!s.enabled) return;
    std::string m(msg);
    if (s.echo) {
        const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%s\n", tag, m.c_str());
    }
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
