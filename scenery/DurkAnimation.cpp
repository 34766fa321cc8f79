/*
 * Moves a duck on a round trip from the water to a bank, on to a reserved sleeping spot and back
 * to the water. Each state has a handler that runs once per physics step, moves or poses the duck
 * and picks the next state by time or distance. A tap reserves the spot in the shared DurkHouse
 * and stores the take-off point in WaterPos; the spot is given back only in SplashIn. Coming into
 * view while swimming plays a short hop instead, which ends in swimming again.
 */
#include "scenery/DurkAnimation.hpp"

#include <cmath>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/core/Random.hpp"
#include "field/CamereaTest.hpp"
#include "scenery/DurkHouse.hpp"

namespace {
// At 2.5 units per second and a step of 0.02 s the duck moves 0.05 units at a time. A tolerance
// below half of that could be stepped over, and the duck would miss its target.
constexpr float kArrive = 0.05f;
}

void DurkAnimation::Awake() {
    AddHook("OnClick", [this] { OnClick(); });
    StateTimer = 0;
    Anim = GetComponent<engine::Animator>();
    ScaleTween = GetComponent<engine::TweenScale>();
    if (auto* t = ScaleTween.get()) t->duration = 0.2f;
    CameraCtrl = engine::GameObject::FindObjectOfType<CamereaTest>();
}

void DurkAnimation::OnDestroy() {
    ReleaseCamera();
}

void DurkAnimation::FixedUpdate() {
    UpdateDuckState();
}

// A full trip runs Swming, WaterFly, DownLoad, Walk, DownFoot, Sleep, UpFoot, Walk, WalkFly,
// DowmWater, Swming. Walk occurs twice, and IsGoingToSpot tells the two apart.
void DurkAnimation::UpdateDuckState() {
    switch (durkstate) {
        case DuckState::Swming:
            Swim();
            break;
        case DuckState::WaterFly:
            FlyToBank();
            break;
        case DuckState::WalkFly:
            FlyToWater();
            break;
        case DuckState::DownLoad:
            Land();
            break;
        case DuckState::DownFoot:
            SitDown();
            break;
        case DuckState::UpFoot:
            StandUp();
            break;
        case DuckState::Sleep:
            SleepOnSpot();
            break;
        case DuckState::DowmWater:
            SplashIn();
            break;
        case DuckState::Walk:
            WalkOnBank();
            break;
        case DuckState::CarShow:
            HopInView();
            break;
    }
}

// Between the limits the last direction is kept. With limits -2 and 2, a duck that reaches -2
// swims right until it reaches 2.
engine::Vec2 DurkAnimation::BounceBetweenLimits(float left, float right) {
    const float x = transform().localPosition().x;
    if (x <= left) MoveDir = {1, 0};
    if (x >= right) MoveDir = {-1, 0};
    return MoveDir;
}

void DurkAnimation::MoveDuck(engine::Vec2 direction, float xSpeed, float ySpeed) {
    // The duck faces the way it goes. Its picture faces left; our pond's house stands on the right
    // bank, so the flights to and from it go either way.
    SetScale(direction.x > 0 ? engine::Vec3(-1, 1, 1) : engine::Vec3(1, 1, 1));
    const float dt = StepTime();
    const float len = direction.Length();
    // The direction is brought to length 1, so distance to the target does not change the speed:
    // (3, 4) at speed 0.5 for 0.02 s gives (0.006, 0.008). A zero direction is skipped because it
    // cannot be divided by its length.
    if (len > 0) transform().Translate(engine::Vec3(direction / len * (xSpeed * dt), 0), engine::Space::Self);
    // The climb comes on top of the movement along the direction.
    transform().Translate(engine::Vec3(0, ySpeed * dt, 0), engine::Space::Self);
}

// Called at each step of a flight. The first call plays the sound at once; later calls return
// early until a second has passed, and then it plays again.
void DurkAnimation::PlayWingSound() {
    WingSoundTimer += StepTime();
    if (WingSoundTimer >= 1) {
        WingSoundTimer = 0;
        IsWingSoundPlayed = false;
    } else if (IsWingSoundPlayed) {
        return;
    }
    if (IsHoldingCamera()) App::Audio()->PlayOneShot("duck_fly_away", 1, 1.5f);
    // Set even when the sound was withheld, so a duck that gains the camera in mid-flight waits
    // for the next full second.
    IsWingSoundPlayed = true;
}

void DurkAnimation::EndWingSound() {
    WingSoundTimer = 0;
    IsWingSoundPlayed = false;
    // Leaves the state timer at 0, which the landing and splash handlers count from.
    StateTimer = 0;
}

engine::Vec2 DurkAnimation::ToBank() const {
    // Without a bank the result is a zero vector: MoveDuck does not travel along it, and the
    // distance tests take it as arrival.
    if (!BankStart) return {};
    return BankStart->transform().position().xy() - transform().position().xy();
}

float DurkAnimation::TowardWater() const {
    return WaterPos.x >= transform().position().x ? 1.f : -1.f;
}

void DurkAnimation::Swim() {
    MoveDuck(BounceBetweenLimits(LeftLimt, RightLimt), 0.5f, 0);
}

void DurkAnimation::FlyToBank() {
    SetFlag("WaterFly", true);
    // Take-off: for the first 0.4 s the duck is slow and climbs about 0.2 units. After that it
    // speeds up and stops climbing once it is 0.1 above the spot.
    Xsmooth = 1.5f;
    Ysmooth = 0.5f;
    PlayWingSound();
    StateTimer += StepTime();
    if (StateTimer >= 0.4f) {
        Xsmooth = 2.5f;
        if (SpotTs && transform().position().y >= SpotTs->transform().position().y + 0.1f) Ysmooth = 0;
    }
    // The aim is taken from the present position at each step, which bends the climb back toward
    // the landing point.
    MoveDuck(IsGoingToSpot ? ToBank() : engine::Vec2(1, 0), Xsmooth, Ysmooth);
    if (ToBank().Length() <= kArrive) {
        EndWingSound();
        SetFlag("WaterFly", false);
        durkstate = DuckState::DownLoad;
    }
}

void DurkAnimation::Land() {
    SetFlag("DownLoad", true);
    if ((StateTimer += StepTime()) < 1.0f) return;
    SetFlag("DownLoad", false);
    // WalkOnBank does not touch the timer, so the 0 set here is what SitDown starts from.
    StateTimer = 0;
    durkstate = DuckState::Walk;
}

void DurkAnimation::WalkOnBank() {
    if (IsGoingToSpot) {
        // If the spot has gone, the duck gives up on it and from the next step walks back to the
        // bank.
        if (!SpotTs) {
            IsGoingToSpot = false;
            return;
        }
        MoveDuck(SpotTs->transform().position().xy() - transform().position().xy(), 0.8f, 0);
        // This distance includes z, so the duck and the spot must also lie at nearly the same
        // depth.
        if (engine::Vec3::Distance(SpotTs->transform().position(), transform().position()) <= kArrive)
            durkstate = DuckState::DownFoot;
    } else {
        const engine::Vec2 toBank = ToBank();
        MoveDuck(toBank, 0.8f, 0);
        if (toBank.x >= 0) SetScale({-1, 1, 1});
        if (ToBank().Length() <= kArrive) durkstate = DuckState::WalkFly;
    }
}

void DurkAnimation::SitDown() {
    SetFlag("DownFoot", true);
    if ((StateTimer += StepTime()) < 0.8f) return;
    SetFlag("DownFoot", false);
    StateTimer = 0;
    // Drawn before the change of state because SleepOnSpot compares against it from its first
    // step.
    SleepTime = static_cast<float>(engine::Random::Range(5, 8));
    durkstate = DuckState::Sleep;
}

void DurkAnimation::SleepOnSpot() {
    if ((StateTimer += StepTime()) < SleepTime) return;
    StateTimer = 0;
    durkstate = DuckState::UpFoot;
}

void DurkAnimation::StandUp() {
    SetFlag("UpFoot", true);
    if ((StateTimer += StepTime()) < 0.8f) return;
    StateTimer = 0;
    SetFlag("UpFoot", false);
    // Turns the next Walk into the way back to the bank. The spot stays reserved until the duck is
    // in the water.
    IsGoingToSpot = false;
    durkstate = DuckState::Walk;
}

void DurkAnimation::FlyToWater() {
    SetFlag("WalkFly", true);
    Xsmooth = 0.8f;
    Ysmooth = 0;
    StateTimer += StepTime();
    PlayWingSound();
    // The run-up covers about 1.12 units (1.4 s at 0.8); then the duck flies straight at the point
    // where it was tapped.
    if (StateTimer < 1.4f) {
        // The run-up, toward the water.
        MoveDuck({TowardWater(), 0}, 0.8f, 0);
    } else {
        Xsmooth = 2.5f;
        MoveDuck(WaterPos.xy() - transform().position().xy(), 2.5f, 0);
    }
    if (engine::Vec2::Distance(WaterPos.xy(), transform().position().xy()) <= kArrive) {
        EndWingSound();
        SetFlag("WalkFly", false);
        durkstate = DuckState::DowmWater;
    }
}

void DurkAnimation::SplashIn() {
    // The handler runs for 0.4 s, and this flag keeps the splash to one sound. It is cleared at
    // the end for the next trip.
    if (!IsSplashPlayed) {
        IsSplashPlayed = true;
        if (IsHoldingCamera()) App::Audio()->Play("jump_water", false, 1, 1);
    }
    SetFlag("WaterDown", true);
    if ((StateTimer += StepTime()) < 0.4f) return;
    StateTimer = 0;
    SetFlag("WaterDown", false);
    FreeSpot();
    IsSplashPlayed = false;
    durkstate = DuckState::Swming;
}

void DurkAnimation::HopInView() {
    // Fires the trigger once per hop; the flag is cleared when the hop ends.
    if (!IsShowTriggered) {
        Trigger("CarShow");
        IsShowTriggered = true;
    }
    Xsmooth = 1.5f;
    Ysmooth = 1.5f;
    StateTimer += StepTime();
    // The duck rises at 1.5 for 0.4 s, stays level until 1.2 s and sinks at 1.5 until 1.6 s: about
    // 0.6 units up and the same down, so it ends near its old height.
    if (StateTimer >= 0.4f) Ysmooth = 0;
    if (StateTimer >= 1.2f) {
        SetFlag("WaterDown", true);
        Ysmooth = -1.5f;
    }
    if (StateTimer >= 1.6f) {
        if (!IsSplashPlayed) App::Audio()->PlayOneShot("jump_water", 1, 1);
        SetFlag("WaterDown", false);
        StateTimer = 0;
        IsShowTriggered = false;
        IsSplashPlayed = false;
        Xsmooth = 1.5f;
        Ysmooth = 1.5f;
        durkstate = DuckState::Swming;
    }
    MoveDuck(BounceBetweenLimits(LeftLimt, RightLimt), Xsmooth, Ysmooth);
}

bool DurkAnimation::ReserveSpot(bool downSide) {
    auto* house = DurkHouse::_instance.get();
    if (!house) return false;
    const auto& landing = downSide ? house->DownPosStart : house->UpPosStart;
    // The landing point is checked before a spot is taken, so a side without one leaves no spot
    // reserved.
    if (!landing) return false;
    SpotTs = downSide ? house->TakeDownSpot() : house->TakeUpSpot();
    if (!SpotTs) return false;
    // FreeSpot needs the side again to give the spot back to the right bank.
    IsDownSide = downSide;
    BankStart = landing;
    return true;
}

void DurkAnimation::FreeSpot() {
    if (auto* house = DurkHouse::_instance.get(); house && SpotTs) house->FreeSpot(SpotTs, IsDownSide);
    // With the handle cleared, a second call frees nothing.
    SpotTs.Reset();
}

void DurkAnimation::OnClick() {
    Squash(SquashRight, SquashLeft);
    PlayTracked(QuackClips);
    AskDriverBeHappy();
    // Only a swimming duck sets out; in other states, the hop included, a tap just squashes it,
    // makes it quack and cheers the driver.
    if (durkstate != DuckState::Swming) return;
    AskDriverBeHappy();
    WaterPos = transform().position();
    // The bank is drawn by chance; a full bank sends the duck to the other one, and with both full it
    // stays on the water.
    const bool down = engine::Random::Chance() == 1;
    // The second bank is tried only when the first gives no spot.
    if (!ReserveSpot(down) && !ReserveSpot(!down)) return;
    // Must be true before the flight starts, since FlyToBank heads for the bank only with this
    // flag set.
    IsGoingToSpot = true;
    StateTimer = 0;
    durkstate = DuckState::WaterFly;
}

void DurkAnimation::OnBecameVisible() {
    HoldCamera();
    if (durkstate == DuckState::Swming) {
        App::Audio()->PlayOneShot("duck_fly_away", 1, 1);
        // The hop counts from StateTimer 0: Awake, SplashIn and the end of a hop leave it there,
        // and Swim does not change it.
        durkstate = DuckState::CarShow;
    }
}

void DurkAnimation::OnBecameInvisible() {
    ReleaseCamera();
}
