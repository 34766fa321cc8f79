#pragma once
#include <functional>

#include "engine/Core.hpp"

// Which element a wide-screen shift is for.
enum class DetectionType { None = 0, Home = 1, Ad = 2, AdClose = 3, Rate = 4 };

// Moves buttons inward on wide screens, whose corners are cut or covered. A screen is wide when the
// main camera's aspect ratio (width over height) is greater than 2.
class Detection {
public:
    static bool IsWideScreen();
    // On a wide screen, ApplyWideScreenShift.
    static void AdjustForWideScreen(engine::GameObject& obj, DetectionType type);
    // Sets the object's local x by the type, keeping local y and z.
    static void ApplyWideScreenShift(engine::GameObject& obj, DetectionType type);
    static void InvokeIfWideScreen(const std::function<void()>& action);

    static constexpr float kWideAspect = 2.0f;
};
