#pragma once
#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "field/CarController.hpp"

// How a working attachment (plough, seeder) holds the vehicle's caps: it saves them when it starts,
// writes lowered ones while it works a plot and the saved ones back when it leaves.
namespace speedzone {

inline void SetCaps(float maxSpeed, float maxForce) {
    if (auto* car = CarController::_instance.get()) {
        car->MaxForce = maxForce;
        car->MaxSpeed = maxSpeed;
    }
}

// Left of the plot start the saved caps come back, with one "tractor_speed_up" per return (`flag` then
// set); from the plot start on, the work caps (`flag` cleared).
template <class Restore, class Slow>
void Check(float x, float plotStartX, bool& flag, Restore restore, Slow slow) {
    if (x < plotStartX) {
        restore();
        if (!flag) {
            App::Audio()->PlayOneShot("tractor_speed_up", 1, 1);
            flag = true;
        }
    } else {
        flag = false;
        slow();
    }
}

}  // namespace speedzone
