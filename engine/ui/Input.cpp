/*
 * Turns a queue of injected events into a per-frame snapshot of keys, mouse and touches that the
 * queries read. The Inject calls only append to the queue; BeginFrame clears the last frame's
 * edges, drains the queue in order until an event would change the same thing twice in one frame,
 * and then moves the smoothed axes. Queries never look at the queue, so their answers hold from
 * one BeginFrame to the next unless Reset wipes the state.
 */
#include "engine/ui/Input.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>

namespace engine {

namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct Pending {
    enum Kind { KeyEv, TouchEv, MouseMove, RightButton } kind = KeyEv;
    KeyCode key = KeyCode::None;
    bool down = false;
    int finger = 0;
    Vec2 pos;
    TouchPhase phase = TouchPhase::Began;
};

// `held` lasts across frames, while `pressed` and `released` hold for one frame only; a finished
// touch stays in `touches` through the frame that reports its end.
struct State {
    std::array<bool, kKeys> held{}, pressed{}, released{};
    std::map<int, Touch> touches;
    std::deque<Pending> pending;
    Vec2 mouse;
    bool right = false, rightDown = false, rightUp = false;
    float h = 0, v = 0;
} g;

// Out-of-range codes share slot 0, the slot of KeyCode::None, so indexing stays inside the arrays.
int Idx(KeyCode k) {
    int i = static_cast<int>(k);
    return i >= 0 && i < kKeys ? i : 0;
}

// Opposite keys held together cancel to 0; two keys for the same side count once.
float Raw(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    float v = 0;
    if (g.held[Idx(neg1)] || g.held[Idx(neg2)]) v -= 1;
    if (g.held[Idx(pos1)] || g.held[Idx(pos2)]) v += 1;
    return v;
}

// Neither branch overshoots. With dt 0.1 the step is 0.3: 0.9 towards 1 stops at 1, 0.6 towards -1
// restarts from 0 and gives -0.3, and 0.2 with no key held ends at 0.
float Smooth(float current, float target, float dt) {
    constexpr float kSensitivity = 3.f, kGravity = 3.f;
    if (target != 0) {
        if (current != 0 && (current > 0) != (target > 0)) current = 0;
        float step = kSensitivity * dt;
        return target > current ? std::min(current + step, target) : std::max(current - step, target);
    }
    float step = kGravity * dt;
    return current > 0 ? std::max(current - step, 0.f) : std::min(current + step, 0.f);
}

// Built once, on first use. The transparent comparator lets KeyFromName look up a string_view
// without building a string.
const std::map<std::string, KeyCode, std::less<>>& Names() {
    static const std::map<std::string, KeyCode, std::less<>> names = [] {
        std::map<std::string, KeyCode, std::less<>> m = {
            {"Escape", KeyCode::Escape},       {"Back", KeyCode::Back},
            {"Space", KeyCode::Space},         {"Return", KeyCode::Return},
            {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
            {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
            {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
            {"LeftShift", KeyCode::LeftShift}, {"LeftControl", KeyCode::LeftControl},
        };
        // Relies on A to Z, and below on Alpha0 to Alpha9, being consecutive in KeyCode.
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('A' + i))] =
                static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        for (int i = 0; i < 10; ++i)
            m[std::string(1, static_cast<char>('0' + i))] =
                static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        return m;
    }();
    return names;
}
}  // namespace

bool Input::GetKey(KeyCode k) {
    return k != KeyCode::None && g.held[Idx(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return k != KeyCode::None && g.pressed[Idx(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return k != KeyCode::None && g.released[Idx(k)];
}
bool Input::backKeyDown() {
    return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back);
}

float Input::GetAxisRaw(std::string_view name) {
    if (name == "Horizontal") return Raw(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (name == "Vertical") return Raw(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    return 0;
}
float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return g.h;
    if (name == "Vertical") return g.v;
    return 0;
}

namespace {
// One name table for held, pressed and released: `key` is the matching key query and `mouse` the
// same answer for button 0, which only Fire1 uses.
template <class Fn>
bool Button(std::string_view name, Fn key, bool mouse) {
    if (name == "Jump") return key(KeyCode::Space);
    if (name == "Submit") return key(KeyCode::Return);
    if (name == "Cancel") return key(KeyCode::Escape);
    if (name == "Fire1") return key(KeyCode::LeftControl) || mouse;
    return false;
}
}  // namespace

bool Input::GetButton(std::string_view name) {
    return Button(name, GetKey, GetMouseButton(0));
}
bool Input::GetButtonDown(std::string_view name) {
    return Button(name, GetKeyDown, GetMouseButtonDown(0));
}
bool Input::GetButtonUp(std::string_view name) {
    return Button(name, GetKeyUp, GetMouseButtonUp(0));
}

bool Input::GetMouseButton(int button) {
    if (button == 1) return g.right;
    if (button != 0) return false;
    // Finger 0 stays in the map during the frame it lifts, so the phase must be checked as well.
    auto it = g.touches.find(0);
    return it != g.touches.end() && it->second.phase != TouchPhase::Ended &&
           it->second.phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonDown(int button) {
    if (button == 1) return g.rightDown;
    auto it = g.touches.find(0);
    return button == 0 && it != g.touches.end() && it->second.phase == TouchPhase::Began;
}
bool Input::GetMouseButtonUp(int button) {
    if (button == 1) return g.rightUp;
    auto it = g.touches.find(0);
    return button == 0 && it != g.touches.end() &&
           (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled);
}
Vec2 Input::mousePosition() {
    return g.mouse;
}

int Input::touchCount() {
    return static_cast<int>(g.touches.size());
}
// Walks the map in finger id order, so an index can name another finger once a lower one is gone;
// fingerId is what identifies a finger across frames. A bad index gives a default Touch.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    auto it = g.touches.begin();
    std::advance(it, index);
    return it->second;
}

void Input::InjectTouch(int fingerId, Vec2 screenPos, TouchPhase phase) {
    Pending p;
    p.kind = Pending::TouchEv;
    p.finger = fingerId;
    p.pos = screenPos;
    p.phase = phase;
    g.pending.push_back(p);
}
void Input::InjectKey(KeyCode k, bool down) {
    Pending p;
    p.kind = Pending::KeyEv;
    p.key = k;
    p.down = down;
    g.pending.push_back(p);
}
void Input::InjectMouseButton(int button, Vec2 screenPos, bool down) {
    if (button != 1) return;
    Pending p;
    p.kind = Pending::RightButton;
    p.down = down;
    p.pos = screenPos;
    g.pending.push_back(p);
}
void Input::InjectMouseMove(Vec2 screenPos) {
    Pending p;
    p.kind = Pending::MouseMove;
    p.pos = screenPos;
    g.pending.push_back(p);
}

KeyCode Input::KeyFromName(std::string_view name) {
    auto it = Names().find(name);
    return it == Names().end() ? KeyCode::None : it->second;
}
std::string Input::KeyName(KeyCode k) {
    for (auto& [n, c] : Names())
        if (c == k) return n;
    return "None";
}

void Input::Reset() {
    g = State{};
}

void Input::BeginFrame(float dt) {
    g.pressed.fill(false);
    g.released.fill(false);
    g.rightDown = g.rightUp = false;
    bool rightChanged = false;
    // Touches that ended have been visible for their frame and go now; the others count as still
    // until an event below changes them. This must come before the queue, so that a new press of a
    // lifted finger finds no old entry.
    for (auto it = g.touches.begin(); it != g.touches.end();) {
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            it = g.touches.erase(it);
            continue;
        }
        it->second.phase = TouchPhase::Stationary;
        it->second.deltaPosition = {};
        ++it;
    }
    std::set<int> keysChanged, fingersChanged;
    while (!g.pending.empty()) {
        Pending p = g.pending.front();
        if (p.kind == Pending::KeyEv) {
            int i = Idx(p.key);
            // Stops the whole queue, not just this key, so later events can't overtake it. Space
            // down and up queued together give pressed on this frame and released on the next.
            if (keysChanged.count(i)) break;
            // A repeat of the current state is dropped, so it makes no second press edge.
            if (g.held[i] == p.down) {
                g.pending.pop_front();
                continue;
            }
            keysChanged.insert(i);
            g.held[i] = p.down;
            (p.down ? g.pressed : g.released)[i] = true;
        } else if (p.kind == Pending::MouseMove) {
            g.mouse = p.pos;
        } else if (p.kind == Pending::RightButton) {
            if (g.right != p.down) {
                if (rightChanged) break;  // a press and a release are seen on two frames
                rightChanged = true;
                g.right = p.down;
                (p.down ? g.rightDown : g.rightUp) = true;
            }
            g.mouse = p.pos;
        } else {
            auto it = g.touches.find(p.finger);
            const bool changed = fingersChanged.count(p.finger) > 0;
            // A press of a finger that is already down becomes a move, so no second Began appears
            // without an end between.
            if (p.phase == TouchPhase::Began && it != g.touches.end() && !changed)
                p.phase = TouchPhase::Moved;
            if (p.phase != TouchPhase::Began && it == g.touches.end()) {
                g.pending.pop_front();  // a move or release of a finger that is not down
                continue;
            }
            // Several moves in one frame add up; anything else waits for the next frame.
            if (changed && !(p.phase == TouchPhase::Moved && it->second.phase == TouchPhase::Moved)) break;
            fingersChanged.insert(p.finger);
            Touch& t = g.touches[p.finger];
            if (p.phase == TouchPhase::Began) {
                t = Touch{p.finger, p.pos, {}, TouchPhase::Began};
            } else {
                // Adds to the delta zeroed above: from x 640, moves to 670 and 700 in one frame
                // give 30 + 30 = 60.
                t.deltaPosition += p.pos - t.position;
                t.position = p.pos;
                t.phase = p.phase;
            }
            // Finger 0 doubles as the left button, so the mouse position follows it.
            if (p.finger == 0) g.mouse = p.pos;
        }
        g.pending.pop_front();
    }
    // Runs after the queue, so keys that changed this frame already count.
    g.h = Smooth(g.h, GetAxisRaw("Horizontal"), dt);
    g.v = Smooth(g.v, GetAxisRaw("Vertical"), dt);
}

}  // namespace engine
