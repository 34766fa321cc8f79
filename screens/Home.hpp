#pragma once
#include <string>

#include "engine/Core.hpp"

// The home button: a closed padlock that opens on the first tap and leads to _NextLevel.
class Home : public engine::Component {
public:
    engine::Ref<engine::GameObject> _LockSprite;    // closed padlock icon
    engine::Ref<engine::GameObject> _UnlockSprite;  // open padlock icon
    std::string _NextLevel;                         // loaded when the padlock opens
    bool Locked = true;
    bool IsBusy = true;  // presses and taps ignored while set

    bool IsLocked() const { return Locked; }
    void SetLocked(bool value);
    void EnableInput() { IsBusy = false; }
    void EnableInputAfterClick() { IsBusy = false; }
    void OnPress(bool pressed);
    void OnClick();

protected:
    void Start() override;

private:
    engine::GameObject* ShownIcon() const;
};
