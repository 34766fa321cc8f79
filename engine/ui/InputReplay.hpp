#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Input.hpp"

namespace engine {

// A recording of touches and keys, replayed against the game's unscaled clock (so a recording can
// press a button while the game is paused). One event a line, either plain text:
//     1.50 down 640 360        finger 0 (the mouse) touches the screen at pixel (640, 360)
//     1.60 move 700 360        ... moves there
//     2.00 up 700 360          ... lifts there
//     2.50 down 100 100 1      a trailing number names another finger
//     3.0 key Escape           taps a key (down on one frame, up on the next)
//     3.2 keydown Space        holds a key ...
//     4.0 keyup Space          ... and lets it go
// or JSON, one object a line:
//     {"t": 1.5, "type": "down", "x": 640, "y": 360, "finger": 0}
//     {"t": 3.0, "type": "key", "key": "Escape"}
// Positions are screen pixels with the origin at the bottom-left. Empty lines and lines starting with
// '#' are skipped. Times must not decrease; every number must fit what it sets (a finger is a whole
// number in int range, a position a finite float), or the line is an error. An event due at time t is applied at the start of the
// first frame that begins at or after t.
class InputReplay {
public:
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    struct Event {
        double t = 0;
        enum Kind { Down, Move, Up, Key, KeyDown, KeyUp } kind = Down;
        Vec2 pos;
        int finger = 0;
        KeyCode key = KeyCode::None;
    };

    // Parses a recording; a bad line is reported in `error` (with its line number) and nothing loads.
    static std::optional<InputReplay> Parse(const std::string& text, std::string* error = nullptr);
    static std::optional<InputReplay> Load(const std::filesystem::path& file, std::string* error = nullptr);

    // Injects every event due by `now` (seconds); taps release on the next call.
    void Advance(double now);
    bool finished() const { return next_ >= events_.size() && releases_.empty(); }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
    std::vector<KeyCode> releases_;
};

}  // namespace engine
