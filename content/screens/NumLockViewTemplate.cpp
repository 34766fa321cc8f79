#include "content/screens/ScreenLayout.hpp"
#include "content/screens/ScreenScenes.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"
#include "screens/NumLockView.hpp"

using namespace screens_layout;

namespace {

constexpr engine::Color kInk = engine::Color::Hex(0x3A2A1EFF);

// The gate shakes its head: a quick left-right wobble of the whole card that settles at rest.
std::shared_ptr<engine::AnimatorController> GateController() {
    auto shake = std::make_shared<engine::AnimationClip>("Shake");
    shake->SetCurve(
        engine::AnimatedProperty::PositionX,
        engine::AnimationCurve::Polyline(
            {{0, 0}, {0.05f, -28}, {0.12f, 26}, {0.19f, -18}, {0.26f, 14}, {0.33f, -6}, {0.4f, 0}}));
    shake->length = 0.4f;
    auto ctl = std::make_shared<engine::AnimatorController>("NumLock");
    ctl->AddState("Idle");
    ctl->AddState("Shake", shake);
    ctl->AddTransition("Shake", "Idle").ExitAt(1);
    return ctl;
}

// One numbered answer button: a round yellow button with its number on it.
engine::GameObject& Answer(engine::GameObject& card, int index, float x, engine::UILabel*& number) {
    engine::UITexture& button =
        Picture(card, "Answer" + std::to_string(index + 1), "gate_answer", {x, -120, 0}, 4);
    TapArea(button.gameObject(), {150, 150});
    number = &Text(button.gameObject(), "Num", "?", {0, 6, 0}, 84, kInk, 5);
    return button.gameObject();
}

}  // namespace

// The parental number gate: a dimmed screen that swallows taps, the card with the heading, the sum
// with the slot for its answer, three numbered buttons and the close button. It draws above the
// pages (its panel's depth) and shakes with its animator.
engine::GameObject& BuildNumLockView(engine::Scene& scene) {
    engine::GameObject& root = engine::GameObject::Create("NumLockView", &scene);
    root.SetLayer("UI");
    root.AddComponent<engine::UIPanel>().depth = 50;
    const engine::Vec2 half = HalfScreen();

    engine::UITexture& dim =
        Fill(root, "Blocker", {}, 0, {half.x * 2, half.y * 2}, {0.1f, 0.08f, 0.05f, 0.6f});
    TapArea(dim.gameObject(), {half.x * 2, half.y * 2});

    engine::GameObject& card = Node(root, "Card");
    Picture(card, "Panel", "gate_panel", {}, 1);
    engine::UILabel& hiCn = Text(card, "_HiCn", "请家长回答", {20, 178, 0}, 50, kInk, 2);
    engine::UILabel& hiEn = Text(card, "_HiEn", "For grown-ups", {20, 178, 0}, 50, kInk, 2);
    hiCn.gameObject().SetActive(false);
    hiEn.gameObject().SetActive(false);

    engine::UILabel& a = Text(card, "_AddNum1", "1", {-230, 55, 0}, 96, kInk, 3);
    Text(card, "Plus", "+", {-120, 55, 0}, 96, kInk, 3);
    engine::UILabel& b = Text(card, "_AddNum2", "1", {-10, 55, 0}, 96, kInk, 3);
    Text(card, "Equals", "=", {90, 55, 0}, 96, kInk, 3);
    engine::UITexture& slot = Picture(card, "_QuePos", "gate_slot", {220, 55, 0}, 2);

    NumLockView& view = root.AddComponent<NumLockView>();
    view._AddNum1 = a;
    view._AddNum2 = b;
    view._QuePos = slot.gameObject();
    view._HiCn = hiCn.gameObject();
    view._HiEn = hiEn.gameObject();
    const float xs[] = {-220, 0, 220};
    for (int i = 0; i < 3; ++i) {
        engine::UILabel* number = nullptr;
        view._Anses[i] = Answer(card, i, xs[i], number);
        view._AnsNums[i] = number;
    }
    engine::UITexture& close = Picture(card, "_Close", "gate_close", {350, 210, 0}, 6);
    TapArea(close.gameObject(), {110, 110});
    view._Close = close.gameObject();

    root.AddComponent<engine::Animator>().SetController(GateController());
    return root;
}
