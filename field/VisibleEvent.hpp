#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// Turns its object's became-visible and became-invisible callbacks into events.
class VisibleEvent : public engine::Component {
public:
    // The object's relay, added when missing.
    static VisibleEvent& GetOrAdd(engine::GameObject& obj) { return obj.GetOrAddComponent<VisibleEvent>(); }

    engine::Event<> Event_BecameVisible;
    engine::Event<> Event_BecameInvisible;

    void OnBecameVisible() override {
        if (enabled()) Event_BecameVisible();
    }
    void OnBecameInvisible() override {
        if (enabled()) Event_BecameInvisible();
    }

protected:
    // A quitting game stops relaying (the teardown hides every renderer).
    void OnApplicationQuit() override { SetEnabled(false); }
};
