#pragma once

// What the crop-spraying plane is doing; its handler runs at each physics step.
enum class PlaneState {
    PlaneIdel = 0,
    Uping = 1,
    LowFly = 2,
    MiddleFly = 3,
    HighFly = 4,
    WatchPaste = 5,
    Landing = 6,
    controller = 7,
    Stop = 8
};
