#pragma once
#include <functional>
#include <string>

#include "engine/Core.hpp"

// The test build's panel of buttons: switch the language to the next supported one, and run the
// scene's quick test.
class InAppButtonView : public engine::Component {
public:
    std::string _ButtonPrefabs;  // template of one button: a button with a text label as its first child

    using Action = std::function<void()>;
    using LabelFiller = std::function<std::string()>;
    // A button under the panel: its label is filled now, and after each tap runs action and refills it.
    engine::GameObject* AddTestButton(Action action, LabelFiller label);

    static void CycleLanguage();
    static std::string ShowLanguageLabel();
    static void RunQuickTest();
    static std::string ShowQuickTestLabel();

protected:
    void Start() override;

private:
    static void Fill(engine::GameObject& button, const LabelFiller& label);
};
