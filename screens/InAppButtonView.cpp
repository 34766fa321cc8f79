/*
 * Builds a row of test buttons, each pairing an action with a function that produces its label.
 * AddTestButton fills the label once and again after each tap, so the text follows whatever the
 * action changed.
 */
#include "screens/InAppButtonView.hpp"

#include "app/App.hpp"
#include "app/MgrLanguage.hpp"
#include "engine/UI.hpp"
#include "screens/QuickTest.hpp"

void InAppButtonView::Start() {
    AddTestButton(CycleLanguage, ShowLanguageLabel);
    AddTestButton(RunQuickTest, ShowQuickTestLabel);
}

// Returns null when the template can't be instantiated. The new button is already among the
// children when its place is computed, hence the minus one: in an empty panel the first stands at
// x = 0 and the second at 210.
engine::GameObject* InAppButtonView::AddTestButton(Action action, LabelFiller label) {
    engine::GameObject* button = engine::Templates::Instantiate(_ButtonPrefabs, transform());
    if (!button) return nullptr;
    button->transform().SetLocalScale({1, 1, 1});
    // The panel lines its buttons up in a row.
    button->transform().SetLocalPosition({210.f * static_cast<float>(transform().childCount() - 1), 0, 0});
    // Must run before label is moved into the click handler below.
    Fill(*button, label);
    engine::UIEventListener::Get(*button).onClick.Add(
        *this, [action = std::move(action), label = std::move(label)](engine::GameObject& b) {
            // OnTestButtonClick
            if (action) action();
            Fill(b, label);
        });
    return button;
}

// Does nothing when the button has no child, the child has no UILabel, or there is no label
// function.
void InAppButtonView::Fill(engine::GameObject& button, const LabelFiller& label) {
    if (button.transform().childCount() == 0 || !label) return;
    if (auto* text = button.transform().GetChild(0)->gameObject().GetComponent<engine::UILabel>())
        text->text = label();
}

void InAppButtonView::CycleLanguage() {
    MgrLanguage* language = App::Language();
    if (!language) return;
    const auto& list = language->_CurrentSupportLanguageList;
    if (list.empty()) {
        App::LogWarning("No supported languages to switch between");
        return;
    }
    const std::string current = MgrLanguage::MemberName(language->GetLanguage());
    // A current language that is not in the list counts as entry 0, so the second entry comes
    // next. The modulo wraps the last entry to the first: with three entries, index 2 leads to 0.
    std::size_t at = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == current) at = i;
    const std::string& next = list[(at + 1) % list.size()];
    App::Log(next);
    // Turns the name back into its enum value by comparing the names of all languages; an unknown
    // name changes nothing.
    for (int v = 0; v < kLanguageCount; ++v)
        if (next == MgrLanguage::MemberName(static_cast<LanguageType>(v))) language->SetLanguage(v);
}

std::string InAppButtonView::ShowLanguageLabel() {
    MgrLanguage* language = App::Language();
    const std::string name = language ? MgrLanguage::MemberName(language->GetLanguage()) : "";
    return "系统语言\n<color=green>" + name + "</color>";
}

void InAppButtonView::RunQuickTest() {
    if (auto* quick = engine::GameObject::FindObjectOfType<QuickTest>())
        quick->Run();
    else
        App::LogError("该场景没有快速测试脚本");
}

std::string InAppButtonView::ShowQuickTestLabel() {
    return "快速测试\n<color=green>跳过</color>";
}
