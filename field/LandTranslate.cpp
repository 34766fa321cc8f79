/*
 * Reactivates the soil triggers when a "Car" object enters, then ignores further contacts for two
 * seconds.
 */
#include "field/LandTranslate.hpp"

#include "engine/physics/Collider2D.hpp"

void LandTranslate::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Car") || !armed) return;
    armed = false;
    for (auto& t : SoilTrigger)
        if (t) t->SetActive(true);
    StartRoutine("Rearm", Rearm());
}

engine::Routine LandTranslate::Rearm() {
    co_await engine::Seconds{2};
    armed = true;
}
