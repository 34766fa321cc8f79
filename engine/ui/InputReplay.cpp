/*
 * Reads a recording into a list of timed events and feeds them to Input as the clock passes them.
 * Load reads the file and hands its text to Parse, which checks it line by line and gives up at
 * the first bad one, so a parsed replay is complete and in time order. Advance walks that list
 * once with a cursor and queues the due events through the Inject calls. They take effect in
 * Input::BeginFrame, so Advance has to run before it to reach the same frame.
 */
#include "engine/ui/InputReplay.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/Files.hpp"

namespace engine {

namespace {
bool KindFromWord(const std::string& w, InputReplay::Event::Kind& out) {
    using E = InputReplay::Event;
    static const std::pair<const char*, E::Kind> words[] = {{"down", E::Down},       {"move", E::Move},
                                                            {"up", E::Up},           {"key", E::Key},
                                                            {"keydown", E::KeyDown}, {"keyup", E::KeyUp}};
    for (auto& [name, kind] : words)
        if (w == name) {
            out = kind;
            return true;
        }
    return false;
}

bool IsKeyKind(InputReplay::Event::Kind k) {
    using E = InputReplay::Event;
    return k == E::Key || k == E::KeyDown || k == E::KeyUp;
}

// A JSON number field that must fit its target type: absent gives `def`; anything else is an error.
bool NumberField(const nlohmann::json& j, const char* key, double lo, double hi, bool whole, double def,
                 double& out, std::string& err) {
    auto it = j.find(key);
    if (it == j.end()) {
        out = def;
        return true;
    }
    if (!it->is_number()) {
        err = std::string("\"") + key + "\" is not a number";
        return false;
    }
    const double v = it->get<double>();
    // Checked before the caller casts, because converting an out-of-range double to int or float
    // is undefined. A finger of 1.5 fails the whole-number test, 3e9 the range test.
    if (!std::isfinite(v) || v < lo || v > hi || (whole && v != std::floor(v))) {
        err = std::string("\"") + key + "\" out of range";
        return false;
    }
    out = v;
    return true;
}

// Returns an empty string on success, else the reason, to which Parse adds the line number. `line`
// must not be empty and must start at its first visible character, since line[0] picks JSON or
// plain text. After an error `ev` may be half filled.
std::string ParseLine(const std::string& line, InputReplay::Event& ev) {
    std::string word;
    if (line[0] == '{') {
        nlohmann::json j;
        // Every read of a field may throw on a wrong type, so all of them stay inside the try.
        try {
            j = nlohmann::json::parse(line);
            if (!j.is_object()) return "bad JSON: expected an object";
            std::string err;
            double t = 0, x = 0, y = 0, finger = 0;
            constexpr double kFloat = std::numeric_limits<float>::max();
            if (!j.contains("t")) return "bad JSON: no \"t\"";
            if (!NumberField(j, "t", -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                             false, 0, t, err))
                return "bad JSON: " + err;
            ev.t = t;
            word = j.at("type").get<std::string>();
            if (!KindFromWord(word, ev.kind)) return "unknown event \"" + word + "\"";
            if (IsKeyKind(ev.kind)) {
                // An absent or unknown name gives KeyCode::None here, which the check at the end
                // refuses.
                ev.key = Input::KeyFromName(j.value("key", std::string()));
            } else {
                // Absent fields default to 0, so a JSON event that names no finger means finger 0.
                if (!NumberField(j, "x", -kFloat, kFloat, false, 0, x, err) ||
                    !NumberField(j, "y", -kFloat, kFloat, false, 0, y, err) ||
                    !NumberField(j, "finger", std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max(), true, 0, finger, err))
                    return "bad JSON: " + err;
                ev.pos = {static_cast<float>(x), static_cast<float>(y)};
                ev.finger = static_cast<int>(finger);
            }
        } catch (const std::exception& e) {
            return std::string("bad JSON: ") + e.what();
        }
    } else {
        std::istringstream in(line);
        if (!(in >> ev.t >> word)) return "expected a time and an event";
        if (!KindFromWord(word, ev.kind)) return "unknown event \"" + word + "\"";
        if (IsKeyKind(ev.kind)) {
            std::string key;
            in >> key;
            ev.key = Input::KeyFromName(key);
            if (ev.key == KeyCode::None) return "unknown key \"" + key + "\"";
        } else {
            if (!(in >> ev.pos.x >> ev.pos.y) || !std::isfinite(ev.pos.x) || !std::isfinite(ev.pos.y))
                return "expected x and y";
            std::string finger;
            // The finger is optional and defaults to 0. Reading it as a word first and requiring
            // the number to use it up rejects "1x" and "1.5", which a direct read into an int
            // would take as 1.
            if (in >> finger) {
                std::istringstream f(finger);
                if (!(f >> ev.finger) || f.peek() != std::char_traits<char>::eof())
                    return "bad finger \"" + finger + "\"";
            }
        }
    }
    if (IsKeyKind(ev.kind) && ev.key == KeyCode::None) return "unknown key";
    return {};
}
}  // namespace

std::optional<InputReplay> InputReplay::Parse(const std::string& text, std::string* error) {
    InputReplay r;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    // Starting at 0 means a negative first time is refused too; equal times pass and keep their
    // order in the file.
    double last = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in an error matches the file.
        ++n;
        auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        Event ev;
        std::string err = ParseLine(line, ev);
        if (err.empty() && ev.t < last) err = "time goes backwards";
        if (!err.empty()) {
            if (error) *error = "line " + std::to_string(n) + ": " + err;
            return std::nullopt;
        }
        last = ev.t;
        r.events_.push_back(ev);
    }
    return r;
}

std::optional<InputReplay> InputReplay::Load(const std::filesystem::path& file, std::string* error) {
    std::string why;
    auto text = Files::ReadAll(file, kMaxFileBytes, why);
    if (!text) {
        if (error) *error = "cannot read " + file.string() + (why.empty() ? ": no such file" : ": " + why);
        return std::nullopt;
    }
    return Parse(*text, error);
}

void InputReplay::Advance(double now) {
    // Taps from the previous call are released first, even when no event is due. Input shows a
    // press and a release of one key on separate frames, so a tap is seen as both.
    for (KeyCode k : releases_)
        Input::InjectKey(k, false);
    releases_.clear();
    // The tolerance absorbs rounding: an event at 1.5 already fires at 1.4999995. After a long
    // frame the loop injects everything that came due, in order.
    while (next_ < events_.size() && events_[next_].t <= now + 1e-6) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Event::Down:
                Input::InjectTouch(e.finger, e.pos, TouchPhase::Began);
                break;
            case Event::Move:
                Input::InjectTouch(e.finger, e.pos, TouchPhase::Moved);
                break;
            case Event::Up:
                Input::InjectTouch(e.finger, e.pos, TouchPhase::Ended);
                break;
            case Event::Key:
                Input::InjectKey(e.key, true);
                // Keeps the key down until the next Advance; finished() stays false until then.
                releases_.push_back(e.key);
                break;
            case Event::KeyDown:
                Input::InjectKey(e.key, true);
                break;
            case Event::KeyUp:
                Input::InjectKey(e.key, false);
                break;
        }
    }
}

}  // namespace engine
