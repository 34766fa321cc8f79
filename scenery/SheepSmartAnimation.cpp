/*
 * Runs a sheep's trip to the shelter on top of the grazing states. A tap sets IsGotoRoom; the
 * pasture states act on it through ToShelter once any call is over and switch to GotoRoom, from
 * where the sheep goes through Sleep and BackToPos to Walk or DownFoot. IsLeaving stays set from
 * departure until the sheep is home, which keeps ToShelter false during the trip. FirstRoomIsEmpty
 * and FirstSpotHolder are shared by all sheep and have to change together.
 */
#include "scenery/SheepSmartAnimation.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorOverrideController.hpp"

void SheepSmartAnimation::Awake() {
    AddHook("GlassBeHalf", [this] { GlassBeHalf(); });
    AddHook("GlassFull", [this] { GlassFull(); });
    AddHook("PlayCallSound", [this] { PlayCallSound(); });
    AddHook("OnClick", [this] { OnClick(); });
    // A sheep of a new scene finds the spot of a sheep that is gone free again.
    if (!FirstSpotHolder) FirstRoomIsEmpty = true;
    AwakeGrazing();
    // The override controller is built for this sheep alone, so replacing the eating clip leaves
    // the others' controller as it was. Without a Clip the gray sheep eats like the rest.
    if (IsGraySheep && Anim && Clip) {
        auto over = std::make_shared<engine::AnimatorOverrideController>(Anim->runtimeAnimatorController());
        over->Set("SheepEatAnimation", Clip);
        Anim->SetController(over);
    }
}

void SheepSmartAnimation::OnDestroy() {
    FreeFirstSpot();
    ReleaseCamera();
}

// Does nothing unless this sheep is the holder, so a sheep from the shared spot can call it too
// without freeing a place another one sleeps on.
void SheepSmartAnimation::FreeFirstSpot() {
    if (FirstSpotHolder.get() != this) return;
    FirstSpotHolder.Reset();
    FirstRoomIsEmpty = true;
}

void SheepSmartAnimation::FixedUpdate() {
    UpdateState();
}

void SheepSmartAnimation::UpdateDownFoot() {
    LieDownOnce();
    if (IsCalling) {
        CallingWhileLying("Down");
    } else if (ToShelter()) {
        StandUpToLeave();
        // RoomTimer measures the standing up, and the sheep sets off after kStandUp seconds.
        // StateTimer and IsTriggered are cleared because SitInRoom uses both again at the sleeping
        // spot.
        if ((RoomTimer += StepTime()) >= kStandUp) {
            IsLeaving = true;
            StateTimer = 0;
            IsTriggered = false;
            RoomTimer = 0;
            SetFlag("GotoRoom", false);
            AmState = AnimalState::GotoRoom;
        }
    } else {
        NormalDownFoot();
    }
}

void SheepSmartAnimation::UpdateSleep() {
    const float dt = StepTime();
    SleepPose();
    if (IsCalling) {
        CallingWhileLying("Sleep");
    } else if (ToShelter()) {
        if (WakeToLeave()) {
            StateTimer = 0;
            IsLeaving = true;
            AmState = AnimalState::GotoRoom;
        }
    } else if (IsBackRoom) {
        // Asleep in the shelter: once the sleep is over it stands up and walks home.
        if ((StateTimer += dt) < StateTime) return;
        // StateTimer is left running past StateTime, so the following steps come through here
        // again while BackTimer counts the standing up. OnClick zeroed BackTimer when the trip was
        // requested.
        SetFlag("Sleep", false);
        SetFlag("Up", true);
        if ((BackTimer += dt) >= kStandUp) {
            StateTimer = 0;
            RoomTimer = 0;
            SetFlag("Up", false);
            SetFlag("BackRoom", false);
            // Freed before the walk home, so another sheep can take the spot while this one is
            // still on its way.
            FreeFirstSpot();
            AmState = AnimalState::BackToPos;
        }
    } else if ((StateTimer += dt) >= StateTime) {
        SetFlag("Sleep", false);
        StateTime = RandSeconds(4, 9);
        StateTimer = 0;
        IsGotoRoom = false;
        AmState = AnimalState::UpFoot;
    }
}

void SheepSmartAnimation::SetOff(bool standing) {
    IsLeaving = true;
    // Read again in UpdateBackToPos, where 1 makes the sheep resume walking instead of lying down.
    WasStanding = standing ? 1 : 0;
    StateTimer = 0;
    SetFlag("GotoRoom", false);
    AmState = AnimalState::GotoRoom;
}

void SheepSmartAnimation::UpdateUpFoot() {
    SetFlag("Up", true);
    if (IsCalling) {
        CallingWhileStandingUp();
    } else if (ToShelter()) {
        SetFlag("Up", false);
        SetOff(true);
    } else {
        NormalUpFoot();
    }
}

void SheepSmartAnimation::UpdateWalk() {
    UprightPose("Walk");
    if (IsCalling)
        CallingWhileStanding();
    else if (ToShelter())
        SetOff(true);
    else
        NormalWalk();
}

void SheepSmartAnimation::UpdateEat() {
    UprightPose("Eat");
    if (IsCalling)
        CallingWhileEating();
    else if (ToShelter())
        SetOff(true);
    else
        NormalEat();
}

// Walks in two legs: to the door while the sheep is right of it, then to a sleeping spot. With the
// door at x = 10, a sheep at 14 heads for the door and picks its spot once its x is 10 or less.
// HasSpot makes that choice once per trip.
void SheepSmartAnimation::UpdateGotoRoom() {
    WalkingPose();
    IsBackRoom = false;
    auto* door = Room.get();
    if (!door || RoomFinally.empty()) {
        // A sheep without a shelter stays on its pasture.
        IsGotoRoom = IsLeaving = false;
        AmState = AnimalState::Walk;
        return;
    }
    const engine::Vec3 doorPos = door->transform().position();
    if (transform().position().x > doorPos.x) {
        GotempTs = doorPos;
    } else if (!HasSpot) {
        // With a single spot, a second sheep is sent there as well but does not become the holder,
        // so the first sheep's claim stands.
        const bool first = FirstRoomIsEmpty || RoomFinally.size() < 2;
        auto* spot = (first ? RoomFinally[0] : RoomFinally[1]).get();
        GotempTs = spot ? spot->transform().position() : doorPos;
        if (first && FirstRoomIsEmpty) {
            FirstRoomIsEmpty = false;
            FirstSpotHolder = this;
        }
        HasSpot = true;
    }
    // Being near the door is no arrival: the sheep has to go on until it has passed the door and
    // has a spot as its target.
    if (engine::Vec3::Distance(GotempTs, transform().position()) <= kArrive && !(GotempTs == doorPos)) {
        SitInRoom();
        return;
    }
    Walk(GotempTs);
}

// Runs on each step at the spot. IsTriggered lets the lying-down animation start once, and
// StateTimer, zeroed at departure, times it. The StateTime drawn here is the length of the sleep
// that UpdateSleep counts off.
void SheepSmartAnimation::SitInRoom() {
    if (!IsTriggered) {
        Trigger("Down");
        IsTriggered = true;
    }
    if ((StateTimer += StepTime()) < kStandUp) return;
    SetFlag("Down", false);
    IsTriggered = false;
    StateTime = RandSeconds(5, 8);
    StateTimer = 0;
    IsBackRoom = true;
    AmState = AnimalState::Sleep;
}

void SheepSmartAnimation::UpdateBackToPos() {
    // Cleared on every step, so a tap during the walk home still squashes and bleats but does not
    // queue another trip.
    IsGotoRoom = false;
    StepHome();
    if (engine::Vec3::Distance(StartPos, transform().position()) <= kArrive) {
        HasSpot = false;
        IsBackRoom = false;
        StateTimer = 0;
        StateTime = RandSeconds(1, 5);
        MoveDir = MoveDir.x >= 0 ? engine::Vec3(1, 0, 0) : engine::Vec3(-1, 0, 0);
        IsLeaving = false;
        AmState = WasStanding == 1 ? AnimalState::Walk : AnimalState::DownFoot;
    }
}

void SheepSmartAnimation::OnClick() {
    Squash(RightBigScal, LeftBigScal);
    PlayTracked(BleatClips);
    AskDriverBeHappy();
    // Further taps leave the timers alone; otherwise quick tapping would keep restarting the
    // standing up.
    if (!IsGotoRoom) {
        IsGotoRoom = true;
        RoomTimer = 0;
        BackTimer = 0;
    }
}

void SheepSmartAnimation::PlayCallSound() {
    PlayOneShot(BleatClips);
}

void SheepSmartAnimation::OnBecameVisible() {
    StartCallInView();
}

void SheepSmartAnimation::OnBecameInvisible() {
    ReleaseCamera();
}
