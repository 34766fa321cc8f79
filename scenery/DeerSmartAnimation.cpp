/*
 * Walks a deer between its limits, lets it eat where grass lies under it and makes it leap. The
 * Jump state has two forms, chosen by IsCalm: a calm deer leaps for a fixed time and walks on, a
 * frightened one bounds until CalmDownRoutine ends the flight. CanStartle allows one fright;
 * DeerWaitJump uses it up and walking between the limits restores it.
 */
#include "scenery/DeerSmartAnimation.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorOverrideController.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/core/Random.hpp"
#include "field/CamereaTest.hpp"

namespace {
constexpr float kLeap = 0.8f;  // seconds of a tap leap, and of one bound of the flight
}

void DeerSmartAnimation::Awake() {
    AddHook("GlassBeHalf", [this] { GlassBeHalf(); });
    AddHook("GlassFull", [this] { GlassFull(); });
    AddHook("DeerWaitJump", [this] { DeerWaitJump(); });
    AddHook("PlayRunAwaySound", [this] { PlayRunAwaySound(); });
    // The hooks take no argument, so the speed is part of the name; two names lead to speed 4.
    AddHook("SetJumpSpeed4", [this] { SetJumpSpeed(4); });
    AddHook("SetJumpSpeed4B", [this] { SetJumpSpeed(4); });
    AddHook("SetJumpSpeed6", [this] { SetJumpSpeed(6); });
    AddHook("SetJumpSpeed9", [this] { SetJumpSpeed(9); });
    AddHook("SetJumpSpeed10", [this] { SetJumpSpeed(10); });
    AddHook("OnClick", [this] { OnClick(); });
    // Fetches Anim, which the clip swap below needs.
    AnimalAnimationParent::Awake();
    CameraCtrl = engine::GameObject::FindObjectOfType<CamereaTest>();
    StateTime = RandSeconds(1, 4);
    StateTimer = 0;
    if (IsGrayDeer && Anim && Clip) {
        // The override wraps the current controller and replaces only the eating clip; states,
        // flags and other clips stay as they are.
        auto over = std::make_shared<engine::AnimatorOverrideController>(Anim->runtimeAnimatorController());
        over->Set("DeerEatAnimation", Clip);
        Anim->SetController(over);
    }
    ScaleTween = GetComponent<engine::TweenScale>();
    if (auto* t = ScaleTween.get()) t->duration = 0.2f;
}

void DeerSmartAnimation::OnDestroy() {
    ReleaseCamera();
}

void DeerSmartAnimation::FixedUpdate() {
    UpdateState();
}

bool DeerSmartAnimation::IsOnGrass() const {
    return grass::Under(GlassRenders, transform().position(), ScaleX(), AnimationDis);
}

void DeerSmartAnimation::GlassBeHalf() {
    grass::ShowNear(GlassRenders, transform().position(), distance, HalfGalss);
}

void DeerSmartAnimation::GlassFull() {
    grass::ShowAll(GlassRenders, FullGlass);
}

void DeerSmartAnimation::UpdateWalk() {
    const float dt = StepTime();
    SetFlag("Walk", true);
    SetFlag("Eat", false);
    SetFlag("Jump", false);
    // Time alone does not end the walk. A deer whose 2 seconds run out on bare ground walks on
    // until a patch for its facing lies under it.
    if ((StateTimer += dt) >= StateTime && IsOnGrass()) {
        StateTimer = 0;
        SetFlag("Walk", false);
        StateTime = RandSeconds(3, 7);
        AmState = AnimalState::Eat;
    }
    const float x = transform().localPosition().x;
    // The picture faces left at scale 1, so going right needs x scale -1. A deer that fled past a
    // limit is turned inward here and can be startled again only once it is back between the
    // limits.
    if (x <= LeftLimit) {
        SetScale({-1, 1, 0});
        MoveDir = {1, 0, 0};
    } else if (x >= RightLimit) {
        SetScale({1, 1, 1});
        MoveDir = {-1, 0, 0};
    } else {
        CanStartle = true;
    }
    transform().Translate(MoveDir * (Smooth * dt), engine::Space::Self);
}

void DeerSmartAnimation::UpdateEat() {
    SetFlag("Walk", false);
    SetFlag("Eat", true);
    SetFlag("Jump", false);
    if ((StateTimer += StepTime()) < StateTime) return;
    StateTimer = 0;
    SetFlag("Eat", false);
    // The new direction is drawn by chance, and scale and MoveDir are set together so that the
    // deer faces the way it walks.
    if (engine::Random::Chance() == 1) {
        SetScale({1, 1, 1});
        MoveDir = {-1, 0, 0};
    } else {
        SetScale({-1, 1, 0});
        MoveDir = {1, 0, 0};
    }
    StateTime = RandSeconds(1, 4);
    AmState = AnimalState::Walk;
}

void DeerSmartAnimation::UpdateJump() {
    const float dt = StepTime();
    SetFlag("Walk", false);
    SetFlag("Eat", false);
    SetFlag("Jump", true);
    StateTimer += dt;
    // A calm leap lasts StateTime, which OnClick sets to 0.8 s.
    if (IsCalm) {
        if (StateTimer >= StateTime) {
            StateTimer = 0;
            SetFlag("Jump", false);
            AmState = AnimalState::Walk;
        }
    } else {
        // The flight does not end by time: it bounds on between the borders until the deer is out of view.
        if (StateTimer >= kLeap) StateTimer = 0;
        const float x = transform().localPosition().x;
        if (x <= MaxLeftBorder || x >= MaxRightBorder) {
            // At the right border (1, 0, 0) becomes (-1, 0, 0) and the picture returns to x scale
            // 1.
            MoveDir = -MoveDir;
            SetScale(MoveDir == engine::Vec3(1, 0, 0) ? engine::Vec3(-1, 1, 1) : engine::Vec3(1, 1, 1));
        }
    }
    // Clip hooks change JumpSpeed during the leap. At speed 10 a step of 0.02 s covers 0.2 units,
    // at speed 4 only 0.08.
    transform().Translate(MoveDir * (static_cast<float>(JumpSpeed) * dt), engine::Space::Self);
}

// Does nothing once the fright is used up, so repeated calls do not restart the flight.
void DeerSmartAnimation::DeerWaitJump() {
    if (!CanStartle) return;
    AmState = AnimalState::Jump;
    CanStartle = false;
}

void DeerSmartAnimation::PlayRunAwaySound() {
    // The sound depends on holding the camera; the slower starting speed is set either way.
    if (IsHoldingCamera()) App::Audio()->PlayOneShot("deer_run_away", 0.35f, 1);
    JumpSpeed = 4;
}

void DeerSmartAnimation::OnClick() {
    Squash(SquashRight, SquashLeft);
    AskDriverBeHappy();
    // A frightened deer only squashes and cheers the driver; its flight goes on unchanged.
    if (!IsCalm) return;
    StateTimer = 0;
    AmState = AnimalState::Jump;
    StateTime = kLeap;
    AskDriverBeHappy();
}

void DeerSmartAnimation::OnBecameVisible() {
    HoldCamera();
    Invoke("DeerWaitJump", engine::Random::Range(0.5f, 1.0f));
    // The deer stops being calm at once, though the leap comes 0.5 to 1 s later. A tap in between
    // therefore starts no calm leap.
    if (CanStartle) IsCalm = false;
}

void DeerSmartAnimation::OnBecameInvisible() {
    ReleaseCamera();
    // A calm leap ends by its own timer, so only a flight needs the routine.
    if (!IsCalm && AmState == AnimalState::Jump) StartRoutine("CalmDownRoutine", CalmDownRoutine());
}

engine::Routine DeerSmartAnimation::CalmDownRoutine() {
    co_await engine::Seconds(0.5f);
    IsCalm = true;
    // The Jump flag is still set at this point; UpdateWalk clears it at its next step.
    AmState = AnimalState::Walk;
}
