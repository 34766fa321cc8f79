#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Back,  // the phone's back key
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    LeftControl,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger this frame. Positions are screen pixels, origin bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Keys, axes, mouse and touches of this frame. Filled at the start of each frame from the window's
// events, from a replayed recording (--input FILE) and from injected events. The left mouse button
// acts as the touch with finger id 0; the right one (button 1) is a plain button. An event that meets a key
// or finger already changed this frame waits for the next frame, so a press and a release injected together
// are seen on two frames.
class Input {
public:
    static bool GetKey(KeyCode k);      // held
    static bool GetKeyDown(KeyCode k);  // pressed this frame
    static bool GetKeyUp(KeyCode k);    // released this frame
    // The back key this frame: Escape on desktop, the phone's back key.
    static bool backKeyDown();

    // "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows, W/S): -1..1, moving towards
    // the pressed direction at 3 units per second and back to 0 at 3 per second (snapping through 0
    // on a reversal). GetAxisRaw gives -1, 0 or 1. Unknown names read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // "Jump" (Space), "Submit" (Return), "Cancel" (Escape), "Fire1" (left mouse or left control).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);  // 0 .. touchCount()-1, in finger order

    // Test and replay injection; applied at the start of the next frame.
    static void InjectTouch(int fingerId, Vec2 screenPos, TouchPhase phase);
    static void InjectKey(KeyCode k, bool down);
    static void InjectMouseMove(Vec2 screenPos);
    // The right mouse button (button 1) going down or up with the mouse at screenPos. The right
    // button is no touch: it never counts in touchCount(). Button 0 is finger 0 (InjectTouch).
    static void InjectMouseButton(int button, Vec2 screenPos, bool down);
    // "Escape", "Space", "A", "LeftArrow", "1" ...; KeyCode::None when unknown.
    static KeyCode KeyFromName(std::string_view name);
    static std::string KeyName(KeyCode k);

    // Forgets every key, touch and pending event.
    static void Reset();
    // Engine side: starts a frame of dt_sec real seconds (applies the pending events, ages touches).
    static void BeginFrame(float dt_sec);
};

}  // namespace engine
