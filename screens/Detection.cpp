/*
 * Decides from the main camera's aspect ratio whether a screen is wide, and moves elements or runs
 * an action only then.
 */
#include "screens/Detection.hpp"

#include "engine/Render.hpp"

bool Detection::IsWideScreen() {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the screen counts as not wide. 1920 x 1080 gives 1.78 and stays
    // normal, 2340 x 1080 gives 2.17 and is wide.
    return cam && cam->aspect() > kWideAspect;
}

void Detection::AdjustForWideScreen(engine::GameObject& obj, DetectionType type) {
    if (IsWideScreen()) ApplyWideScreenShift(obj, type);
}

void Detection::ApplyWideScreenShift(engine::GameObject& obj, DetectionType type) {
    float x = 0;
    switch (type) {
        case DetectionType::Home:
            x = 50;
            break;
        case DetectionType::Ad:
            x = -170;
            break;
        case DetectionType::AdClose:
            x = -432.3f;
            break;
        case DetectionType::Rate:
            x = -3.5f;
            break;
        default:
            return;
    }
    engine::Vec3 p = obj.transform().localPosition();
    // Replaces x instead of adding to it, so repeated calls do not drift.
    p.x = x;
    obj.transform().SetLocalPosition(p);
}

void Detection::InvokeIfWideScreen(const std::function<void()>& action) {
    if (action && IsWideScreen()) action();
}
