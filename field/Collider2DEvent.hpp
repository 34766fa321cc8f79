#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// Turns its object's collision and trigger callbacks into events, so one controller can listen to many
// objects (wheel triggers, the field's border, bridge ends).
class Collider2DEvent : public engine::Component {
public:
    using CollisionEvent = engine::Event<engine::GameObject&, engine::Collision2D&>;
    using TriggerEvent = engine::Event<engine::GameObject&, engine::Collider2D&>;

    // The object's relay, added when missing.
    static Collider2DEvent& Get(engine::GameObject& obj) { return obj.GetOrAddComponent<Collider2DEvent>(); }

    CollisionEvent Event_ColliderEnter2D;
    CollisionEvent Event_ColliderStay2D;
    CollisionEvent Event_ColliderExit2D;
    TriggerEvent Event_TriggerEnter2D;
    TriggerEvent Event_TriggerStay2D;
    TriggerEvent Event_TriggerExit2D;

    void OnCollisionEnter2D(engine::Collision2D& c) override { Event_ColliderEnter2D(gameObject(), c); }
    void OnCollisionStay2D(engine::Collision2D& c) override { Event_ColliderStay2D(gameObject(), c); }
    void OnCollisionExit2D(engine::Collision2D& c) override { Event_ColliderExit2D(gameObject(), c); }
    void OnTriggerEnter2D(engine::Collider2D& c) override { Event_TriggerEnter2D(gameObject(), c); }
    void OnTriggerStay2D(engine::Collider2D& c) override { Event_TriggerStay2D(gameObject(), c); }
    void OnTriggerExit2D(engine::Collider2D& c) override { Event_TriggerExit2D(gameObject(), c); }
};
