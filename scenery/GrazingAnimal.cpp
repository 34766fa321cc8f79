/*
 * Provides the single steps from which the handlers of a grazing animal are put together. A step
 * adds the step length to a timer and returns early until its threshold is reached, then resets
 * the timer and sets the next AmState. The in-place steps run on StateTimer, the calling ones on
 * CallTimer and the waking one on RoomTimer, so a call does not use up the time of the state it
 * interrupts.
 */
#include "scenery/GrazingAnimal.hpp"

#include <string_view>

#include "engine/anim/TweenScale.hpp"
#include "engine/core/Random.hpp"
#include "field/CamereaTest.hpp"

void GrazingAnimal::AwakeGrazing() {
    ScaleTween = GetComponent<engine::TweenScale>();
    if (auto* t = ScaleTween.get()) t->duration = 0.2f;
    // Both targets begin at the door; without a door they keep their zero default.
    if (auto* room = Room.get()) GotempTs = BacktempTs = room->transform().position();
    // StepHome later walks back to this world position.
    StartPos = transform().position();
    AnimalAnimationParent::Awake();
    PickIdleState();
    CameraCtrl = engine::GameObject::FindObjectOfType<CamereaTest>();
}

void GrazingAnimal::PickIdleState() {
    StateTimer = 0;
    if (engine::Random::Range(0, 1) != 0) {
        AmState = AnimalState::Walk;
        StateTime = RandSeconds(1, 5);
    } else {
        AmState = AnimalState::DownFoot;
        StateTime = RandSeconds(4, 9);
    }
}

bool GrazingAnimal::IsOnGrass() const {
    return grass::Under(GlassRenders, transform().position(), ScaleX(), AnimationDis);
}

void GrazingAnimal::GlassBeHalf() {
    grass::ShowNear(GlassRenders, transform().position(), distance, HalfGalss);
}

void GrazingAnimal::GlassFull() {
    grass::ShowAll(GlassRenders, FullGlass);
}

void GrazingAnimal::StartCallInView() {
    HoldCamera();
    // Coming into view again during a call neither restarts the timer nor raises the flag again.
    if (!IsCalling) {
        CallTimer = 0;
        SetFlag("Call", true);
        IsCalling = true;
    }
}

void GrazingAnimal::LieDownOnce() {
    if (!IsTriggered) {
        Trigger("Down");
        IsTriggered = true;
    }
}

void GrazingAnimal::CallingWhileLying(const char* pose) {
    SetFlag(pose, false);
    SetFlag("Up", true);
    // The stages share one timer: "Up" is on until 2.1 s, then the call goes on upright until 3.7
    // s, and only then does the animal walk.
    if ((CallTimer += StepTime()) < kStandUp) return;
    SetFlag("Up", false);
    if (CallTimer < kLyingCall) return;
    SetFlag("Call", false);
    IsCalling = false;
    CallTimer = 0;
    StateTime = RandSeconds(1, 5);
    // Re-arms LieDownOnce for the next lie-down.
    IsTriggered = false;
    AmState = AnimalState::Walk;
}

void GrazingAnimal::CallingWhileStanding() {
    // The animal stands where it is while it calls; the walk goes on afterwards.
    if ((CallTimer += StepTime()) < kStandingCall) return;
    // AmState, StateTimer and StateTime are left alone, so the walk resumes with the time it had
    // left.
    SetFlag("Call", false);
    IsCalling = false;
    CallTimer = 0;
}

void GrazingAnimal::CallingWhileEating() {
    if ((CallTimer += StepTime()) < kStandingCall) return;
    SetFlag("Call", false);
    SetFlag("Eat", false);
    IsCalling = false;
    CallTimer = 0;
    StateTime = RandSeconds(1, 5);
    AmState = AnimalState::Walk;
}

void GrazingAnimal::CallingWhileStandingUp() {
    if ((CallTimer += StepTime()) < kStandUp) return;
    SetFlag("Up", false);
    SetFlag("Call", false);
    IsCalling = false;
    CallTimer = 0;
    // StateTime is not drawn anew here, so the walk uses the value already set.
    AmState = AnimalState::Walk;
}

void GrazingAnimal::NormalDownFoot() {
    if ((StateTimer += StepTime()) < kStandUp) return;
    SetFlag("Down", false);
    // The lie-down is finished, so the trigger may fire again next time.
    IsTriggered = false;
    StateTime = RandSeconds(2, 4);
    StateTimer = 0;
    AmState = AnimalState::Sleep;
}

void GrazingAnimal::NormalUpFoot() {
    if ((StateTimer += StepTime()) < kStandUp) return;
    // StateTime keeps what the sleep gave it: the length of the walk that follows.
    SetFlag("Up", false);
    StateTimer = 0;
    AmState = AnimalState::Walk;
}

void GrazingAnimal::NormalWalk() {
    const float dt = StepTime();
    // The time alone does not end the walk. With StateTime 3 and no grass underfoot at 3 s, the
    // timer runs on and the animal eats at the first step that finds a patch.
    if ((StateTimer += dt) >= StateTime && IsOnGrass()) {
        StateTimer = 0;
        StateTime = RandSeconds(4, 8);
        AmState = AnimalState::Eat;
    }
    // Between the limits MoveDir stays as it was; at or past one it is set to point inward, so
    // repeated steps there cannot reverse it again.
    const float x = transform().localPosition().x;
    if (x <= LeftLimit)
        MoveDir = {1, 0, 0};
    else if (x >= RightLimit)
        MoveDir = {-1, 0, 0};
    SetScale(MoveDir == engine::Vec3(1, 0, 0) ? engine::Vec3(-1, 1, 0) : engine::Vec3(1, 1, 1));
    transform().Translate(MoveDir * (Smooth * dt), engine::Space::Self);
}

void GrazingAnimal::NormalEat() {
    if ((StateTimer += StepTime()) < StateTime) return;
    StateTimer = 0;
    if (engine::Random::Chance() == 1) {
        StateTime = RandSeconds(1, 5);
        AmState = AnimalState::Walk;
    } else {
        StateTime = RandSeconds(5, 11);
        AmState = AnimalState::DownFoot;
    }
}

void GrazingAnimal::Walk(engine::Vec3 target) {
    // This is the whole offset to the target, not a unit vector. Its x sign picks the facing: a
    // negative x scale faces right, and an offset of 0 also counts as right.
    MoveDir = target - transform().position();
    SetScale(MoveDir.x >= 0 ? engine::Vec3(-1, 1, 1) : engine::Vec3(1, 1, 1));
    MoveToward(MoveDir, Smooth);
}

void GrazingAnimal::UprightPose(const char* pose) {
    // The string_view makes this compare the text, not the pointers. For "Eat", the flag "Eat"
    // goes on while "Walk", "Sleep" and "Up" go off.
    for (const char* f : {"Walk", "Eat", "Sleep", "Up"})
        SetFlag(f, f == std::string_view(pose));
}

void GrazingAnimal::StandUpToLeave() {
    SetFlag("Down", false);
    WasStanding = 0;
    SetFlag("Walk", false);
    SetFlag("GotoRoom", true);
    SetFlag("Up", false);
    SetFlag("BackRoom", false);
}

void GrazingAnimal::SleepPose() {
    SetFlag("Sleep", true);
    SetFlag("Walk", false);
    SetFlag("Eat", false);
}

bool GrazingAnimal::WakeToLeave() {
    IsTriggered = false;
    SetFlag("Sleep", false);
    WasStanding = 0;
    SetFlag("Up", true);
    // Meant to be called on each step: the time adds up in RoomTimer across calls, and the reset
    // below lets the next waking start from zero.
    if ((RoomTimer += StepTime()) < kStandUp) return false;
    RoomTimer = 0;
    SetFlag("GotoRoom", false);
    SetFlag("Up", false);
    return true;
}

void GrazingAnimal::WalkingPose() {
    IsCalling = false;
    SetFlag("Walk", true);
    SetFlag("Sleep", false);
    SetFlag("Call", false);
    SetFlag("Eat", false);
}

bool GrazingAnimal::StepHome() {
    WalkingPose();
    // A door to the right means the animal is still inside. With the door at x = 5, an animal at 3
    // heads for the door and one at 7 for StartPos; without a door it goes straight to StartPos.
    const bool toDoor = Room && Room->transform().position().x > transform().position().x;
    BacktempTs = toDoor ? Room->transform().position() : StartPos;
    Walk(BacktempTs);
    return toDoor;
}
