#pragma once

// The tool vehicle's state, read by the camera, the driver, the smoke, the attachments and the bridges.
enum class CarState {
    Idel = 0,
    Normal = 1,
    LeftMove = 2,
    RightMove = 3,
    DrafCar = 4,      // braking, wheels locked
    AutoMove = 5,     // driving right by itself, as off the factory floor
    LoseControl = 6,  // stopped for good at the end of the field
    Jump = 7,
    GrowSeed = 8,  // held still while a seeder works
    LeftBorderState = 9,
};
