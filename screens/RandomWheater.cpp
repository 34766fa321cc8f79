/*
 * Draws a weather for the card and, on the first tap, records the field's weather, land state and
 * scene name in MgrData before moving on. The later screens work from that record: the plane cards
 * load the SceneName stored here. The static IsClicked lets one card win for the whole screen.
 */
#include "screens/RandomWheater.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLevel.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"
#include "screens/SeleceLandState.hpp"

void RandomWheater::Start() {
    IsClicked = false;
    if (!SceneLandState) SceneLandState = GetComponent<SeleceLandState>();
    const int draw = engine::Random::Range(0, 2);
    // One draw picks both the enum value and the picture, so the order of Weather must match the
    // numbers tested below.
    wheater = static_cast<Weather>(draw);
    if (SunGm) SunGm->SetActive(draw == 0);
    if (WindGm) WindGm->SetActive(draw == 1);
    if (RainGm) RainGm->SetActive(draw == 2);
    engine::UIEventListener::Get(gameObject()).onClick.Add(*this, [this](engine::GameObject&) { OnClick(); });
}

void RandomWheater::OnClick() {
    if (IsClicked) return;
    // Latched here, inside the tap itself, so a second tap in the same frame finds it set.
    IsClicked = true;
    App::Audio()->Play("click_touch_cartoon", false, 1, 1);
    StartRoutine("SelectLandRoutine", SelectLandRoutine());
}

engine::Routine RandomWheater::SelectLandRoutine() {
    MgrData* data = App::Data();
    data->wheater = wheater;
    // The card's state is read at the tap, after SeleceLandState has set it; a card without that
    // component counts as Waste.
    data->landState = SceneLandState ? SceneLandState->landstate : LandState::Waste;
    data->SceneName = gameObject().name();
    App::Tool()->BounceStrong(gameObject());
    co_await engine::Seconds(1);
    // Only a field to be sprayed needs a plane; the other states go to "carassembly".
    if (App::Data()->landState == LandState::Pesticide)
        App::Level()->LoadLevel("planeselect", 0.5f, LoadMode::LoadingCacheStreamFadeAsync);
    else
        App::Level()->LoadLevel("carassembly", 0.5f, LoadMode::LoadingCacheStreamFadeInAsync);
}
