/*
 * Drives a cow through grazing, a trip into the barn and the way home. A tap or a timer only sets
 * IsGotoRoom or IsBackRoom; the handler of the current state sees the flag at its next step, ends
 * its pose and changes the state. The grazing handlers test the barn flag first, then the way
 * back, then calling, and do their normal work only when none is set. CwAmList links the cows: a
 * tap on one sends the listed ones home.
 */
#include "scenery/CowAnimation.hpp"

#include <algorithm>

#include "engine/anim/TweenScale.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CamereaTest.hpp"

namespace {
// The routine is started and stopped under this one name, so StopReturn can cancel it.
const char* const kReturn = "ReturnFromRoomRoutine";
}  // namespace

void CowAnimation::Awake() {
    AddHook("GlassBeHalf", [this] { GlassBeHalf(); });
    AddHook("GlassFull", [this] { GlassFull(); });
    AddHook("CowCAllAudio", [this] { CowCAllAudio(); });
    AddHook("OnClick", [this] { OnClick(); });
    // Keeps the sprite's original sorting order, which is put back at the end of each leg of the
    // trip.
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) StartOrder = sr->sortingOrder;
    AwakeGrazing();
}

void CowAnimation::OnDestroy() {
    // The list is static and outlives the cow, so the cow takes itself out here, along with
    // entries that already read empty.
    std::erase_if(CwAmList, [this](const auto& c) { return !c || c.get() == this; });
    ReleaseCamera();
}

void CowAnimation::FixedUpdate() {
    UpdateState();
}

void CowAnimation::StopReturn() {
    StopRoutine(kReturn);
}

void CowAnimation::SetOrder(int order) {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
}

void CowAnimation::UpdateDownFoot() {
    const float dt = StepTime();
    LieDownOnce();
    if (IsGotoRoom) {
        StopReturn();
        StandUpToLeave();
        // The cow stays in this state until it has had kStandUp seconds to get up; only then does
        // it start walking.
        if ((RoomTimer += dt) >= kStandUp) {
            IsTriggered = false;
            RoomTimer = 0;
            SetFlag("GotoRoom", false);
            AmState = AnimalState::GotoRoom;
        }
    } else if (IsBackRoom) {
        // The cow is already leaving, so the timer that would send it out of the barn is no longer
        // needed.
        StopReturn();
        SetFlag("Down", false);
        SetFlag("Walk", false);
        SetFlag("BackRoom", true);
        SetFlag("GotoRoom", false);
        SetFlag("Up", false);
        // BackTimer is not cleared on leaving: a new trip begins with a tap, and OnClick sets it
        // to 0.
        if ((BackTimer += dt) >= kStandUp) {
            IsTriggered = false;
            RoomTimer = 0;
            SetFlag("BackRoom", false);
            AmState = AnimalState::BackToPos;
        }
    } else if (IsCalling) {
        CallingWhileLying("Down");
    } else {
        NormalDownFoot();
    }
}

void CowAnimation::UpdateSleep() {
    const float dt = StepTime();
    SleepPose();
    if (IsGotoRoom) {
        StopReturn();
        if (WakeToLeave()) AmState = AnimalState::GotoRoom;
    } else if (IsBackRoom) {
        StopReturn();
        SetFlag("Sleep", false);
        SetFlag("Up", true);
        if ((BackTimer += dt) >= kStandUp) {
            RoomTimer = 0;
            SetFlag("Up", false);
            SetFlag("BackRoom", false);
            AmState = AnimalState::BackToPos;
        }
    } else if (IsCalling) {
        // This handler advances the sleep timer only in the last branch, so a call does not use up
        // sleeping time here.
        CallingWhileLying("Sleep");
    } else if ((StateTimer += dt) >= StateTime) {
        SetFlag("Sleep", false);
        StateTime = RandSeconds(4, 9);
        StateTimer = 0;
        AmState = AnimalState::UpFoot;
    }
}

void CowAnimation::UpdateUpFoot() {
    SetFlag("Up", true);
    if (IsGotoRoom) {
        StopReturn();
        // Remembers that the cow was up, so that UpdateBackToPos lets it walk on at home instead
        // of lying down.
        WasStanding = 1;
        SetFlag("GotoRoom", false);
        SetFlag("Up", false);
        AmState = AnimalState::GotoRoom;
    } else if (IsBackRoom) {
        StateTimer = 0;
        SetFlag("BackRoom", false);
        SetFlag("Up", false);
        AmState = AnimalState::BackToPos;
    } else if (IsCalling) {
        CallingWhileStandingUp();
    } else {
        NormalUpFoot();
    }
}

void CowAnimation::UpdateWalk() {
    UprightPose("Walk");
    if (!UprightToBarnOrBack()) {
        if (IsCalling)
            CallingWhileStanding();
        else
            NormalWalk();
    }
}

void CowAnimation::UpdateEat() {
    UprightPose("Eat");
    if (!UprightToBarnOrBack()) {
        if (IsCalling)
            CallingWhileEating();
        else
            NormalEat();
    }
}

// True means the state has just changed, and the caller must skip its calling and normal steps,
// which belong to the old state.
bool CowAnimation::UprightToBarnOrBack() {
    if (IsGotoRoom) {
        StopReturn();
        WasStanding = 1;
        StateTimer = 0;
        SetFlag("GotoRoom", false);
        AmState = AnimalState::GotoRoom;
        return true;
    }
    if (IsBackRoom) {
        StateTimer = 0;
        SetFlag("BackRoom", false);
        AmState = AnimalState::BackToPos;
        return true;
    }
    return false;
}

void CowAnimation::UpdateGotoRoom() {
    WalkingPose();
    auto* door = Room.get();
    auto* inside = RoomFinally.get();
    if (!door || !inside) {
        // A cow without a barn stays where it is.
        IsGotoRoom = false;
        AmState = AnimalState::Walk;
        return;
    }
    const engine::Vec3 pos = transform().position();
    // The trip has two legs. With the door at x 4, a cow at 6 heads for the door; once its x is 4
    // or less it heads for the place inside.
    const bool toDoor = pos.x > door->transform().position().x;
    GotempTs = toDoor ? door->transform().position() : inside->transform().position();
    Walk(GotempTs);
    if (engine::Vec3::Distance(GotempTs, transform().position()) <= kArrive) {
        // Reaching the door is only the end of the first leg.
        if (toDoor) return;
        // The flag has to be cleared before the cow lies down, or UpdateDownFoot would make it
        // stand up and leave again.
        IsGotoRoom = false;
        StartRoutine(kReturn, ReturnFromRoomRoutine());
        SetOrder(StartOrder);
        AmState = AnimalState::DownFoot;
    } else if (IsBackRoom) {
        // Sent back before it got inside, the cow turns round on the way.
        StopReturn();
        IsGotoRoom = false;
        AmState = AnimalState::BackToPos;
    }
}

void CowAnimation::UpdateBackToPos() {
    const bool toDoor = StepHome();
    if (engine::Vec3::Distance(BacktempTs, transform().position()) <= kArrive) {
        if (toDoor) return;
        SetOrder(StartOrder);
        IsBackRoom = false;
        StateTimer = 0;
        StateTime = RandSeconds(1, 5);
        MoveDir = {1, 0, 0};
        AmState = WasStanding == 1 ? AnimalState::Walk : AnimalState::DownFoot;
    } else if (IsGotoRoom) {
        // A new tap on the way home turns the cow back to the barn.
        IsTriggered = false;
        IsBackRoom = false;
        AmState = AnimalState::GotoRoom;
    }
}

void CowAnimation::SendBack() {
    IsGotoRoom = false;
    IsBackRoom = true;
    IsTriggered = false;
}

// After taps on cow A and then cow B, A is on its way home and the list holds only B.
void CowAnimation::SendCowsBack() {
    for (auto& c : CwAmList)
        if (auto* cow = c.get()) cow->SendBack();
    CwAmList.clear();
    IsTriggered = false;
}

void CowAnimation::OnClick() {
    Squash(RightBigScal, LeftBigScal);
    PlayTracked(MooClips);
    AskDriverBeHappy();
    // The flag is set before SendCowsBack, which clears it again if this cow is itself on the
    // list. A second tap on a cow in the barn therefore sends it home, and the test below keeps it
    // off the list.
    IsGotoRoom = true;
    SendCowsBack();
    if (IsGotoRoom) CwAmList.emplace_back(this);
    RoomTimer = 0;
    BackTimer = 0;
    AskDriverBeHappy();
}

engine::Routine CowAnimation::ReturnFromRoomRoutine() {
    co_await engine::Seconds(RandSeconds(6, 8));
    // Only this cow walks out: a cow tapped in the meantime was already sent back by that tap and the
    // list now holds the cows of later taps, which keep their own time in the barn.
    auto it =
        std::find_if(CwAmList.begin(), CwAmList.end(), [this](const auto& c) { return c.get() == this; });
    if (it == CwAmList.end()) co_return;
    // The cow leaves the list before it walks out, so a tap on its way home counts as a new trip.
    CwAmList.erase(it);
    SendBack();
}

void CowAnimation::OnBecameVisible() {
    StartCallInView();
}

void CowAnimation::OnBecameInvisible() {
    ReleaseCamera();
}

void CowAnimation::CowCAllAudio() {
    PlayOneShot(MooClips);
}
