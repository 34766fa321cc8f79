#pragma once

// The driver's animation state.
enum class DriveType { Driver = 0, SayHi = 1, Scare = 2, Sleep = 3, Happy = 4, Idle = 5, TitleDrive = 6 };
