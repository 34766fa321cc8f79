#pragma once
#include "engine/core/Component.hpp"

// One welding spark effect: switches itself off 0.3 s after it is switched on.
class FirePs : public engine::Component {
public:
    void GmBeActiveFalse() { gameObject().SetActive(false); }

protected:
    void Awake() override {
        AddHook("GmBeActiveFalse", [this] { GmBeActiveFalse(); });
    }
    void OnEnable() override { Invoke("GmBeActiveFalse", 0.3f); }
};
