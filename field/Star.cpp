/*
 * Takes a pickup on its first contact with a "Star" collider; taken_ keeps later contacts from
 * repeating the cheer and sound during the 0.62 seconds before destruction.
 */
#include "field/Star.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/Collider2D.hpp"
#include "field/DriverAnimation.hpp"

void Star::OnTriggerEnter2D(engine::Collider2D& other) {
    if (taken_ || !other.gameObject().CompareTag("Star")) return;
    taken_ = true;
    if (auto* d = DriverAnimation::_instance.get()) d->BeHappy();
    App::Audio()->PlayOneShot("coin_magic", 1, 1);
    if (auto* a = GetComponent<engine::Animator>()) a->SetBool("Dispeer", true);
    engine::Destroy(gameObject(), 0.62f);
}
