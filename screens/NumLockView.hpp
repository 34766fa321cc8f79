#pragma once
#include <array>
#include <functional>

#include "engine/Core.hpp"

namespace engine {
class Animator;
class UILabel;
}  // namespace engine

// The parental number gate (root of the template "Lock/NumLockView"): "a + b" and three numbered
// buttons, one of which holds the sum. Pressing a wrong button shakes the gate; releasing the right
// one flies it to the question, runs OnPassed half a second later and removes the gate at 0.6 s.
// The close button closes it on the finger going down and runs OnClosed. Everything the gate times
// (pops, the flight, the shake and its waits) runs in real time, so it works while the game stands
// still. Its waits are routines of this component: a gate destroyed early (the back key) runs
// neither action. It deliberately has no "Close" hook, so the back key closes it without OnClosed.
class NumLockView : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> _Close;                 // the close button
    engine::Ref<engine::UILabel> _AddNum1, _AddNum2;        // the two addends
    engine::Ref<engine::GameObject> _QuePos;                // where the right answer flies to
    engine::Ref<engine::GameObject> _HiEn, _HiCn;           // the heading per language
    std::array<engine::Ref<engine::GameObject>, 3> _Anses;  // the answer buttons
    std::array<engine::Ref<engine::UILabel>, 3> _AnsNums;   // their numbers, same order
    Action OnPassed;                                        // run 0.5 s after the right release
    Action OnClosed;                                        // run when _Close is pressed
    int RightIndex = 0;                                     // index of the button with the sum
    engine::Ref<engine::Animator> GateAnimator;             // on the root, with a state "Shake"
    engine::Vec3 BaseScale{0, 0, 0};  // the buttons' resting scale, from the first button pressed

    // Either action may be empty.
    void SetCallbacks(Action onPassed, Action onClosed);

    // The question's numbers as drawn by MakeQuestion (for the labels and tests).
    int addend1() const { return a_; }
    int addend2() const { return b_; }
    // True from the right release on: the gate takes no more presses.
    bool passing() const { return passing_; }

    void MakeQuestion();
    void CheckAnswerPress(engine::GameObject& button, bool down);
    void OnClosePress(engine::GameObject& button, bool down);
    // Grows obj's scale to BaseScale x factor over duration, and back after 0.1 s.
    void ScalePop(engine::GameObject& obj, bool realtime, float duration, float factor);
    // Runs action (when set) after seconds of real time, as a routine of the gate.
    void WaitThenInvoke(Action action, float seconds);

protected:
    void Start() override;

private:
    static engine::Routine Wait(Action action, float seconds);
    int a_ = 0, b_ = 0;
    bool passing_ = false;
};
