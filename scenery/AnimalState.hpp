#pragma once

// The state of a grazing animal (cow, sheep, deer). The cow never enters Call: its call is a flag
// over the other states.
enum class AnimalState {
    Eat = 0,
    DownFoot = 1,
    Walk = 2,
    Call = 3,
    UpFoot = 4,
    GotoRoom = 5,
    Sleep = 6,
    BackToPos = 7,
    Jump = 8
};
