#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// Turns a tap on its object into an event (the factory's buttons).
class AssemblyControl : public engine::Component {
public:
    // The object's relay, added when missing.
    static AssemblyControl& Get(engine::GameObject& obj) { return obj.GetOrAddComponent<AssemblyControl>(); }

    engine::Event<engine::GameObject&> OnClickEnent;

    // The UI toolkit's click on the object's collider.
    void OnClick() { OnClickEnent(gameObject()); }

protected:
    void Awake() override {
        AddHook("OnClick", [this] { OnClick(); });
    }
};
