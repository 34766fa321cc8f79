/*
 * Turns a tap on a plane card into the stored plane name and the load of the scene already held in
 * MgrData's SceneName. ClickBlocked guards the single card just after it starts, while the static
 * IsClicked stops the other cards once one has been chosen.
 */
#include "screens/PlaneBeSelected.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLevel.hpp"
#include "engine/Anim.hpp"
#include "engine/UI.hpp"

void PlaneBeSelected::Awake() {
    AddHook("IsClickBefalse", [this] { IsClickBefalse(); });
    AddHook("ResetScaleTween", [this] { ResetScaleTween(); });
}

void PlaneBeSelected::Start() {
    ScaleTween = GetComponent<engine::TweenScale>();
    // Being static, the flag outlives the scene; without this reset the cards would stay dead on
    // the next visit.
    IsClicked = false;
    Invoke("IsClickBefalse", 0.3f);
    engine::UIEventListener::Get(gameObject()).onClick.Add(*this, [this](engine::GameObject&) { OnClick(); });
}

void PlaneBeSelected::OnClick() {
    if (ClickBlocked || IsClicked) return;
    App::Audio()->Play("select-button", false, 1, 1);
    ChoosePlane();
    if (ScaleTween) ScaleTween->PlayForward();
}

void PlaneBeSelected::ChoosePlane() {
    App::Data()->PlaneName = gameObject().name();
    App::Level()->LoadLevel(App::Data()->SceneName, 0.8f, LoadMode::LoadingCacheStreamFadeInAsync);
    IsClicked = true;
}

void PlaneBeSelected::ResetScaleTween() {
    if (ScaleTween) ScaleTween->ResetToBeginning();
}
