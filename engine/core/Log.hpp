#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Messages reach subscribers unchanged (colour mark-up included). Switched off (the
// game's release model), info lines go nowhere and no subscriber is called, but warnings and errors are
// still echoed to stderr. On a terminal the echo drops the console mark-up (<color=...>, <b>, ...).
class Log {
public:
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    static void SetEnabled(bool on);
    static bool Enabled();
    // Echo to stderr (on by default; tests may switch it off to keep output short).
    static void SetEcho(bool on);
    // The text without the console's rich-text tags; other '<' text is kept.
    static std::string StripMarkup(std::string_view msg);

    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int Subscribe(Listener fn);
    static void Unsubscribe(int id);
};

}  // namespace engine
