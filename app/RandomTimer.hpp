#pragma once
#include <functional>

#include "engine/Core.hpp"

// One registered random-interval timer of MgrTool; it lives while its owner object exists.
struct RandomTimer {
    engine::Ref<engine::GameObject> owner;
    std::function<void()> onFire;
    std::function<void(float)> onFireWithInterval;  // gets the interval that has just run out
    float elapsed = 0;                              // real seconds since the last firing
    float interval = 0;                             // seconds; drawn at registration and after each firing
    float minInterval = 0, maxInterval = 0;
    bool removed = false;  // dropped from the list (owner gone, or the list was cleared)
};
