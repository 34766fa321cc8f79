/*
 * Takes the factory scene from the vehicle's arrival to the go button. Start requests the car for
 * the current land state; its callback runs SetupCar, which gathers the link points and hides
 * their signs, and then fades in from white. When the conveyor tween finishes, UseDrag permits
 * dragging and shows the signs.
 */
#include "field/Transfer.hpp"

#include "app/App.hpp"
#include "app/FadeScene.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrData.hpp"
#include "app/MgrPrefab.hpp"
#include "app/MgrTool.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/core/Random.hpp"
#include "field/ToolsDragAndPress.hpp"
#include "screens/Detection.hpp"

void Transfer::Awake() {
    AddHook("UseDrag", [this] { UseDrag(); });
    AddHook("PlayGoButton", [this](const engine::HookArg& a) { PlayGoButton(a.i != 0); });
}

void Transfer::OnEnable() {
    ShowCarToolPanel();
}

void Transfer::ShowCarToolPanel() {
    switch (App::Data()->landState) {
        case LandState::Waste:
            if (RedCarTool) RedCarTool->SetActive(true);
            break;
        case LandState::Already:
            App::Log("Already");
            if (YellowCarTool) YellowCarTool->SetActive(true);
            break;
        case LandState::harvest:
            if (BlueTool) BlueTool->SetActive(true);
            break;
        case LandState::Pesticide:
            break;
    }
}

void Transfer::Start() {
    App::Audio()->Play("factory_conveyor1", false, 1, 1.25f);
    SpawnCar();
    if (Go) {
        goPos_ = Go->GetComponent<engine::TweenPosition>();
        goScale_ = Go->GetComponent<engine::TweenScale>();
    }
    // The callback may run later, so it holds a reference it can test instead of a bare this.
    engine::Ref<Transfer> self = this;
    Detection::InvokeIfWideScreen([self] {
        if (self) self->ShiftExitButton();
    });
}

void Transfer::SpawnCar() {
    const char* name = nullptr;
    engine::Vec3 at;
    switch (App::Data()->landState) {
        case LandState::Waste:
            name = "amredcar", at = {3.38f, 2.84f, 0};
            break;
        case LandState::Already:
            name = "amyellowcar", at = {3.26f, 2.58f, 0};
            break;
        case LandState::harvest:
            name = "ambluecar", at = {-2.55f, 2.71f, 0};
            break;
        case LandState::Pesticide:
            // No car is requested for this state, so OnCarSpawned, with its setup and fade, does
            // not follow.
            return;
    }
    engine::Ref<Transfer> self = this;
    App::Prefab()->CreateFromTemplate(name, at, [self](engine::GameObject* car) {
        if (self) self->OnCarSpawned(car);
    });
}

void Transfer::OnCarSpawned(engine::GameObject*) {
    SetupCar();
    FadeScene::FadeFromWhite();
}

void Transfer::SetupCar() {
    conveyor_ = GetComponent<engine::TweenPosition>();
    if (conveyor_) conveyor_->onFinished.Add(*this, [this] { UseDrag(); });
    // Emptied first, so that a repeated setup does not list a link point twice.
    linkPoints.clear();
    for (auto* g : engine::GameObject::FindGameObjectsWithTag("LinkSign"))
        linkPoints.push_back(g);
    SetLinkSignsVisible(false);
}

void Transfer::UseDrag() {
    CanDrag = true;
    SetLinkSignsVisible(true);
}

void Transfer::SetLinkSignsVisible(bool on) {
    // Only the children are switched; the tagged link point keeps its own active state.
    for (auto& p : linkPoints)
        if (p)
            for (auto* child : p->transform().children())
                child->gameObject().SetActive(on);
}

void Transfer::ShiftExitButton() {
    if (_ExitButton) _ExitButton->transform().SetLocalPosition({-1.6f, 0, 0});
}

void Transfer::ReturnJoinedParts() {
    for (auto& part : ToolDragAndPressList)
        if (part) {
            // StartReturn starts a routine on the part itself, so the part is switched on first.
            part->gameObject().SetActive(true);
            part->StartReturn();
        }
    ToolDragAndPressList.clear();
}

void Transfer::PlayGoButton(bool show) {
    StartRoutine("GoButtonRoutine", GoButtonRoutine(show));
}

engine::Routine Transfer::GoButtonRoutine(bool show) {
    if (show) {
        // The sound plays once per appearance: show, show, hide, show gives two sounds, because
        // only hiding sets firstShow again.
        if (firstShow) {
            const char* clip = appearSounds_[static_cast<std::size_t>(engine::Random::RangeExclusive(0, 3))];
            // The lambda copies the pointer to the literal and not this, so the delayed sound does
            // not depend on the controller still existing.
            App::Tool()->DelayCall(0.2f, [clip] { App::Audio()->Play(clip, false, 1, 1); });
            firstShow = false;
        }
        if (goPos_) goPos_->PlayForward();
    } else {
        firstShow = true;
        if (goPos_) goPos_->PlayReverse();
    }
    // The scale tween waits for the length of the position tween in both directions; without a
    // position tween it follows with a wait of zero.
    co_await engine::Seconds{goPos_ ? goPos_->duration : 0.f};
    if (goScale_) {
        if (show)
            goScale_->PlayForward();
        else
            goScale_->PlayReverse();
    }
}
