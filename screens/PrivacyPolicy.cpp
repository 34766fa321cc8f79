/*
 * Connects the page's closers and its link button, and opens the address either directly or as the
 * action of the number gate.
 */
#include "screens/PrivacyPolicy.hpp"

#include "app/App.hpp"
#include "app/MgrPrefab.hpp"
#include "engine/UI.hpp"
#include "screens/Pages.hpp"

void PrivacyPolicy::Start() {
    for (auto* closer : {_CloseButton.get(), _Mask.get()})
        if (closer)
            engine::UIEventListener::Get(*closer).onClick.Add(*this,
                                                              [this](engine::GameObject&) { Close(); });
    if (_UrlButton)
        engine::UIEventListener::Get(*_UrlButton).onPress.Add(*this, [this](engine::GameObject&, bool down) {
            // The handler runs for press and release; only the press acts.
            if (down) OpenUrl();
        });
}

void PrivacyPolicy::Close() {
    App::Prefab()->DestroyObject(gameObject(), 0);
}

void PrivacyPolicy::OpenUrl() {
    if (!pages::UseKidLock()) {
        pages::OpenLink(_Url);
        return;
    }
    // The address is captured by value, so the gate's action does not need this page to be alive
    // still.
    App::Prefab()->ShowNumberLock([url = _Url] { pages::OpenLink(url); });
}
