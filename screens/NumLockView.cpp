/*
 * Poses a small addition with three answers and runs a callback once the right one is pressed and
 * released. MakeQuestion picks the numbers and remembers the right button in RightIndex, against
 * which CheckAnswerPress compares the button touched. Animations and waits use real time, so the
 * gate also works while game time is stopped. Passing and closing both destroy the gate.
 */
#include "screens/NumLockView.hpp"

#include <string>

#include "app/App.hpp"
#include "app/MgrLanguage.hpp"
#include "engine/Anim.hpp"
#include "engine/UI.hpp"

// Either callback may be empty; both are checked before they are called.
void NumLockView::SetCallbacks(Action onPassed, Action onClosed) {
    OnPassed = std::move(onPassed);
    OnClosed = std::move(onClosed);
}

void NumLockView::Start() {
    MakeQuestion();
    const bool chinese = App::Language()->GetLanguage() == LanguageType::Chinese;
    if (_HiCn) _HiCn->SetActive(chinese);
    if (_HiEn) _HiEn->SetActive(!chinese);
    GateAnimator = GetComponent<engine::Animator>();
    if (_Close)
        engine::UIEventListener::Get(*_Close).onPress.Add(
            *this, [this](engine::GameObject& b, bool down) { OnClosePress(b, down); });
    for (auto& answer : _Anses)
        if (answer)
            engine::UIEventListener::Get(*answer).onPress.Add(
                *this, [this](engine::GameObject& b, bool down) { CheckAnswerPress(b, down); });
}

void NumLockView::MakeQuestion() {
    a_ = engine::Random::Range(1, 5);
    b_ = engine::Random::Range(1, 4);
    const int sum = a_ + b_;
    int wrong1 = engine::Random::Range(1, 9);
    // Wrong answers are redrawn until they differ from the sum and from each other, so exactly one
    // button is right.
    while (wrong1 == sum)
        wrong1 = engine::Random::Range(1, 9);
    int wrong2 = engine::Random::Range(1, 9);
    while (wrong2 == sum || wrong2 == wrong1)
        wrong2 = engine::Random::Range(1, 9);
    RightIndex = engine::Random::Range(0, 2);
    int other = engine::Random::Range(0, 2);
    while (other == RightIndex)
        other = engine::Random::Range(0, 2);

    if (_AddNum1) _AddNum1->text = std::to_string(a_);
    if (_AddNum2) _AddNum2->text = std::to_string(b_);
    // The indices 0, 1 and 2 add up to 3, so subtracting two leaves the third: right 0 and other 1
    // give 2.
    const int third = 3 - RightIndex - other;
    if (_AnsNums[RightIndex]) _AnsNums[RightIndex]->text = std::to_string(sum);
    if (_AnsNums[other]) _AnsNums[other]->text = std::to_string(wrong1);
    if (_AnsNums[third]) _AnsNums[third]->text = std::to_string(wrong2);
}

void NumLockView::CheckAnswerPress(engine::GameObject& button, bool down) {
    // Once the right answer was released the gate only finishes: a second release would run
    // OnPassed (and open the guarded page) twice.
    if (passing_) return;
    const bool right = _Anses[RightIndex].get() == &button;
    if (down) {
        ScalePop(button, true, 0.2f, 1.2f);
        if (!right && GateAnimator) {
            GateAnimator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
            GateAnimator->Play("Shake");
        }
        return;
    }
    // Releasing a wrong answer does nothing; its shake was played on the press.
    if (!right) return;
    passing_ = true;
    // Without _QuePos the target is the button's own place, so it stays where it is.
    const engine::Vec3 target =
        _QuePos ? _QuePos->transform().localPosition() : button.transform().localPosition();
    engine::TweenPosition::Begin(button, 0.3f, target).ignoreTimeScale = true;
    WaitThenInvoke(OnPassed, 0.5f);
    // Comes 0.1 s after OnPassed, so the gate is still there when the callback is started.
    WaitThenInvoke(
        [self = engine::Ref<NumLockView>(this)] {
            if (self) engine::Destroy(self->gameObject());
        },
        0.6f);
}

void NumLockView::OnClosePress(engine::GameObject&, bool down) {
    // Closing acts on the press, not the release, and is refused once the right answer has been
    // given.
    if (!down || passing_) return;
    if (OnClosed) OnClosed();
    engine::Destroy(gameObject());
}

void NumLockView::ScalePop(engine::GameObject& obj, bool realtime, float duration, float factor) {
    // Zero means not recorded yet. The scale is taken once, from the first button pressed, so
    // pressing again in mid-tween can't make buttons grow step by step. All answers return to this
    // one scale and therefore need to share it.
    if (BaseScale == engine::Vec3(0, 0, 0)) BaseScale = obj.transform().localScale();
    engine::TweenScale::Begin(obj, duration, BaseScale * factor).ignoreTimeScale = realtime;
    WaitThenInvoke(
        [target = engine::Ref<engine::GameObject>(&obj), base = BaseScale, duration, realtime] {
            if (target) engine::TweenScale::Begin(*target, duration, base).ignoreTimeScale = realtime;
        },
        0.1f);
}

void NumLockView::WaitThenInvoke(Action action, float seconds) {
    StartRoutine("WaitThenInvoke", Wait(std::move(action), seconds));
}

// The coroutine takes the action by value, so it owns it throughout the wait.
engine::Routine NumLockView::Wait(Action action, float seconds) {
    co_await engine::RealSeconds(seconds);
    if (action) action();
}
