#include "screens/TitleButtonClick.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLevel.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"

void TitleButtonClick::Start() {
    engine::UIEventListener::Get(gameObject()).onClick.Add(*this, [this](engine::GameObject&) { OnClick(); });
}

void TitleButtonClick::OnClick() {
    if (IsClicked) return;
    IsClicked = true;
    App::Audio()->Play("button_press", false, 1, 1);
    App::Tool()->BounceStrong(gameObject());
    App::Level()->LoadLevel("selectscene", 1, LoadMode::LoadingCacheStreamFadeAsync);
}
