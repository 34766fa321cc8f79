#include "screens/TitleSoilParent.hpp"

#include "engine/Physics.hpp"

void TitleSoilParent::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Car")) return;
    for (engine::Transform* child : transform().children())
        engine::Destroy(child->gameObject());
}
