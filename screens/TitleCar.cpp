#include "screens/TitleCar.hpp"

#include "engine/Physics.hpp"

void TitleCar::Start() {
    for (std::size_t i = 0; i < WheelRadius.size() && i < Wheels.size(); ++i)
        if (Wheels[i])
            if (auto* circle = Wheels[i]->GetComponent<engine::CircleCollider2D>())
                WheelRadius[i] = circle->radius();
}

void TitleCar::Drive() {
    CurrentForce = MaxForce;
    if (!CarBody) return;
    const float vx = CarBody->velocity().x;
    if (vx > MaxSpeed) return;
    if (vx > 5) CurrentForce = MaxForce / 3;
    for (std::size_t i = 0; i < WheelRadius.size() && i < Wheels.size(); ++i) {
        engine::Rigidbody2D* wheel = Wheels[i].get();
        // A wheel without a radius would get an infinite torque.
        if (!wheel || WheelRadius[i] <= 0) continue;
        wheel->SetFixedRotation(false);
        wheel->SetAngularDrag(20);
        wheel->AddTorque(-10 * CurrentForce / WheelRadius[i]);
    }
}
