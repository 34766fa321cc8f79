/*
 * Turns each back key press into one step: close the newest popup still alive, or do what the
 * scene's _BackType says when there is none. Views enter the list through RegisterView and leave
 * it when closed here or pruned.
 */
#include "screens/QuitApp.hpp"

#include "app/App.hpp"
#include "app/MgrLevel.hpp"
#include "engine/UI.hpp"
#include "engine/platform/Application.hpp"
#include "screens/ConfirmView.hpp"

void QuitApp::RegisterView(engine::GameObject& view) {
    _ViewLists.emplace_back(view);
}

void QuitApp::PruneViews() {
    // A view closed earlier in the same frame may still exist with its destruction pending;
    // without the second test it would use up a key press.
    std::erase_if(_ViewLists,
                  [](const engine::Ref<engine::GameObject>& v) { return !v || v->destroyPending(); });
}

void QuitApp::Update() {
    if (engine::Input::backKeyDown()) OnBackKey();
}

void QuitApp::OnBackKey() {
    engine::Log::Info("back");
    PruneViews();
    if (!_ViewLists.empty()) {
        engine::Ref<engine::GameObject> view = _ViewLists.back();
        // Removed before the hooks run, so a view that a hook registers is not popped in its
        // place.
        _ViewLists.pop_back();
        if (view->GetComponent<ConfirmView>()) engine::Time::SetTimeScale(1);
        // A promotion view closes itself through its "Close" hook (it stops its downloads and panels).
        // A hook may add or remove components, or destroy the view itself: gather the hooks first.
        std::vector<engine::Ref<engine::Component>> closers;
        for (auto& c : view->components())
            if (c->HasHook("Close")) closers.emplace_back(c.get());
        // Tested again for each one, since an earlier hook may have destroyed this component.
        for (auto& c : closers)
            if (c) c->CallHook("Close");
        // Covers views without a "Close" hook and those whose hook left them alive.
        if (view && !view->destroyPending()) engine::Destroy(*view);
        return;
    }
    switch (_BackType) {
        case BackType::Quit:
            engine::Application::Quit();
            break;
        case BackType::EXP: {
            // Also finds a dialog that is not in the list, so a second one is not stacked on it.
            if (engine::GameObject::FindObjectOfType<ConfirmView>()) break;
            engine::Transform& root = engine::UIRoot::Get(&gameObject().scene()).transform();
            engine::GameObject* dialog = engine::Templates::Instantiate("Confirm/ConfirmView", root);
            if (!dialog) break;
            if (auto* confirm = dialog->GetComponent<ConfirmView>()) confirm->_BackLevelName = LevelName;
            // Registered like a popup, so the next back press closes the dialog.
            RegisterView(*dialog);
            break;
        }
        case BackType::Defult:
        case BackType::Title:
            App::Level()->LoadLevel(LevelName, 0, _LoadType);
            break;
    }
}
