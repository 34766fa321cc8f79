#include "engine/ui/InputReplay.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {
bool KindFromWord(const std::string& w, InputReplay::Event::Kind& out) {
    using E = InputReplay::Event;
    static const std::pair<const char*, E::Kind> words[] = {
        {"down", E::Down},       {"move", E::Move},       {"up", E::Up},
        {"key", E::Key},         {"keydown", E::KeyDown}, {"keyup", E::KeyUp},
        {"rdown", E::RightDown}, {"rmove", E::RightMove}, {"rup", E::RightUp}};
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

std::string ParseLine(const std::string& line, InputReplay::Event& ev) {
    std::string word;
    if (line[0] == '{') {
        nlohmann::json j;
        // Every read of a field may throw on a wrong type, so all of them stay inside the try.
        try {
            j = nlohmann::json::parse(line);
            ev.t = j.at("t").get<double>();
            word = j.at("type").get<std::string>();
            if (!KindFromWord(word, ev.kind)) return "unknown event \"" + word + "\"";
            if (IsKeyKind(ev.kind)) {
                ev.key = Input::KeyFromName(j.value("key", std::string()));
            } else {
                ev.pos = {j.value("x", 0.f), j.value("y", 0.f)};
                ev.finger = j.value("finger", 0);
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
            if (!(in >> ev.pos.x >> ev.pos.y)) return "expected x and y";
            in >> ev.finger;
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
    double last = 0;
    while (std::getline(in, line)) {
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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

void InputReplay::Advance(double now) {
    for (KeyCode k : releases_)
        Input::InjectKey(k, false);
    releases_.clear();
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
                releases_.push_back(e.key);
                break;
            case Event::KeyDown:
                Input::InjectKey(e.key, true);
                break;
            case Event::KeyUp:
                Input::InjectKey(e.key, false);
                break;
            case Event::RightDown:
                Input::InjectMouseButton(1, e.pos, true);
                break;
            case Event::RightMove:
                Input::InjectMouseMove(e.pos);
                break;
            case Event::RightUp:
                Input::InjectMouseButton(1, e.pos, false);
                break;
        }
    }
}

}  // namespace engine
