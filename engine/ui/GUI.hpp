#pragma once
#include <string>

#include "engine/core/Math.hpp"

namespace engine {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GUIStyle {
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    Color textColor = Color::White();
};

// The immediate-mode pass, drawn on top of everything once per frame. Calls are valid only inside
// Component::OnGUI (elsewhere they do nothing and warn once). Unlike the rest of the engine, GUI
// rectangles are in screen pixels with the origin at the TOP-LEFT and y down, as in most immediate
// UIs. Everything drawn is tinted by GUI::color. Text takes the same colour mark-up as labels.
class GUI {
public:
    static inline Color color = Color::White();

    static void DrawTexture(Rect screenRect, const Texture* tex);
    static void Box(Rect r, const std::string& text = {});
    static void Label(Rect r, const std::string& text);
    static void Label(Rect r, const std::string& text, const GUIStyle& style);
    // True on the frame a touch that began inside the button is released inside it.
    static bool Button(Rect r, const std::string& text);
    static bool Button(Rect r, const std::string& text, const GUIStyle& style);

    // A clipped, scrollable area: `viewRect` is the content's size, drawn at -scrollPosition inside
    // `position`; dragging a finger inside scrolls it. Returns the new scroll position. Calls until
    // EndScrollView are placed in content coordinates.
    static Vec2 BeginScrollView(Rect position, Vec2 scrollPosition, Rect viewRect);
    static void EndScrollView();

    // Height in pixels of the text wrapped at `width`.
    static float CalcHeight(const std::string& text, float width, int fontSize = 14);
    static Vec2 CalcSize(const std::string& text, int fontSize = 14);

    static const GUIStyle& buttonStyle();

    // Engine side: the pass starts after the world is drawn and ends before the frame is shown.
    static void BeginPass();
    static void EndPass();
    static bool inPass();
    // Forgets cached texts, presses and the misuse warning (a new engine).
    static void Reset();
};

}  // namespace engine
