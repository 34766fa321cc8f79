/*
 * Runs the driver's behaviour as a state machine stepped in FixedUpdate, with Drivetype as the
 * state and timer_ as the time spent in it. Driver and Idle follow the vehicle's speed, and a long
 * enough Idle turns into a nap or a wave. BeHappy and BeScared cut in from outside by changing
 * Drivetype and raising a flag, which the next physics step turns into an animator trigger. The
 * sounds and sprite orders are reached through hooks registered in Awake.
 */
#include "field/DriverAnimation.hpp"

#include <cmath>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CarController.hpp"

namespace {
constexpr float kCoolDown = 4;
constexpr float kReaction = 1.6f;
}  // namespace

void DriverAnimation::Awake() {
    AddHook("DriveOrderChange", [this] { DriveOrderChange(); });
    AddHook("DriverChangeOver", [this] { DriverChangeOver(); });
    AddHook("PlayHappyAudio", [this] { PlayHappyAudio(); });
    AddHook("PlayScareAduio", [this] { PlayScareAduio(); });
    AddHook("PlaySayHiAudio", [this] { PlaySayHiAudio(); });
    AddHook("HitHand", [this] { HitHand(); });
}

void DriverAnimation::Start() {
    _instance = this;
    animator_ = GetComponent<engine::Animator>();
    NewIdleDuration();
    // The looping snore is started once to obtain its source and stopped at once; the Idle state
    // later restarts that same source when a nap begins.
    snore_ = App::Audio()->Play("snoring_kids_loop", true, 1, 1);
    StopSnore();
}

void DriverAnimation::OnDestroy() {
    // A newer driver may already have taken over _instance in its Start, so it is cleared just
    // when it still points here.
    if (_instance == this) _instance.Reset();
}

void DriverAnimation::BeHappy() {
    // A cheer is refused on the title screen state and while the cooldown runs. The cooldown of 4
    // s outlasts the 1.6 s reaction, so a cheer can't restart itself halfway.
    if (Drivetype == DriveType::TitleDrive || !IscanHappy) return;
    Happy = true;
    Drivetype = DriveType::Happy;
    IscanHappy = false;
    stateSet_ = false;
}

void DriverAnimation::BeScared() {
    if (!IscanScare) return;
    Scare = true;
    Drivetype = DriveType::Scare;
    IscanScare = false;
    stateSet_ = false;
}

bool DriverAnimation::VehicleMoves() const {
    const engine::Rigidbody2D* body = nullptr;
    if (IsCarDriver) {
        if (auto* car = CarController::_instance.get()) body = car->CarBody.get();
    } else {
        body = PlaneBody.get();
    }
    // Horizontal speed counts in either direction, and 1 is already moving: -1.5 is moving, 0.9 is
    // standing. With no vehicle or body the answer is standing, which lets the driver idle.
    return body && std::abs(body->velocity().x) >= 1;
}

void DriverAnimation::SetBool(const char* name, bool on) {
    if (animator_) animator_->SetBool(name, on);
}

void DriverAnimation::NewIdleDuration() {
    idleDuration_ = engine::Random::Range(minIdleTime, maxIdleTime);
}

void DriverAnimation::StopSnore() {
    if (snore_) snore_->Stop();
}

bool DriverAnimation::snoring() const {
    return snore_ && snore_->isPlaying();
}

void DriverAnimation::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    // BeHappy and BeScared can leave Sleep without passing through its exit branch, so the snore
    // is silenced here on the next step.
    if (Drivetype != DriveType::Sleep && Drivetype != DriveType::Idle) StopSnore();
    // Clearing stateSet_ makes the new state send its own animator bool on the next physics step,
    // not in this one. Callers reset timer_ themselves, because the states share it.
    auto enter = [this](DriveType next) {
        Drivetype = next;
        stateSet_ = false;
    };
    switch (Drivetype) {
        case DriveType::Driver:
            if (!stateSet_) {
                SetBool("Driver", true);
                stateSet_ = true;
            }
            SetBool("Sleep", false);
            SetBool("SayHi", false);
            SetBool("Idle", false);
            if (!VehicleMoves()) {
                timer_ = 0;
                SetBool("Driver", false);
                NewIdleDuration();
                enter(DriveType::Idle);
            }
            break;
        case DriveType::Idle:
            if (!stateSet_) {
                SetBool("Idle", true);
                stateSet_ = true;
            }
            SetBool("Sleep", false);
            SetBool("SayHi", false);
            SetBool("Driver", false);
            if (VehicleMoves()) {
                SetBool("Idle", false);
                timer_ = 0;
                enter(DriveType::Driver);
            } else if ((timer_ += dt) >= idleDuration_) {
                timer_ = 0;
                SetBool("Idle", false);
                if (engine::Random::Chance() == 1) {
                    if (snore_) snore_->Play();
                    enter(DriveType::Sleep);
                } else {
                    enter(DriveType::SayHi);
                }
            }
            break;
        case DriveType::SayHi:
            if (!stateSet_) {
                SetBool("SayHi", true);
                stateSet_ = true;
            }
            SetBool("Sleep", false);
            SetBool("Driver", false);
            SetBool("Idle", false);
            timer_ += dt;
            // A finished wave goes back to Idle even if the vehicle moves by then; Idle passes it
            // on to Driver one step later.
            if (timer_ >= 2) {
                timer_ = 0;
                SetBool("SayHi", false);
                NewIdleDuration();
                enter(DriveType::Idle);
            } else if (VehicleMoves()) {
                timer_ = 0;
                SetBool("SayHi", false);
                enter(DriveType::Driver);
            }
            break;
        case DriveType::Sleep:
            SetBool("Sleep", true);
            SetBool("SayHi", false);
            SetBool("Driver", false);
            SetBool("Idle", false);
            timer_ += dt;
            if (timer_ >= 5 || VehicleMoves()) {
                // Must be read before timer_ is cleared. A nap of the full 5 s ends with the hand
                // sound and Idle, while one cut short by movement goes straight to Driver.
                bool rested = timer_ >= 5;
                timer_ = 0;
                StopSnore();
                App::Audio()->Play("er_2", false, 1, 1);
                SetBool("Sleep", false);
                if (rested) {
                    HitHand();
                    NewIdleDuration();
                    enter(DriveType::Idle);
                } else {
                    enter(DriveType::Driver);
                }
            }
            break;
        case DriveType::Scare:
            // The flag lets the trigger go out once, on the first step of the reaction, and
            // restarts timer_, which may still hold time from the interrupted state.
            if (Scare) {
                Scare = false;
                SetBool("Driver", false);
                timer_ = 0;
                if (animator_) animator_->SetTrigger("Scare");
            }
            if ((timer_ += dt) >= kReaction) {
                timer_ = 0;
                enter(DriveType::Driver);
            }
            break;
        case DriveType::Happy:
            if (Happy) {
                Happy = false;
                SetBool("Driver", false);
                SetBool("SayHi", false);
                SetBool("Sleep", false);
                timer_ = 0;
                if (animator_) animator_->SetTrigger("Happy");
            }
            if ((timer_ += dt) >= kReaction) {
                timer_ = 0;
                SetBool("Driver", true);
                // Entering the cheer leaves the animator's Idle bool untouched, so it still tells
                // whether the driver was idling before. If so the state returns to Idle, which
                // clears the Driver bool set just above.
                bool idle = animator_ && animator_->GetBool("Idle");
                enter(idle ? DriveType::Idle : DriveType::Driver);
            }
            break;
        case DriveType::TitleDrive:
            break;
    }
    // Each reaction re-arms 4 s after it was used.
    if (!IscanHappy && (happyCool_ += dt) >= kCoolDown) {
        happyCool_ = 0;
        IscanHappy = true;
    }
    if (!IscanScare && (scareCool_ += dt) >= kCoolDown) {
        scareCool_ = 0;
        IscanScare = true;
    }
}

void DriverAnimation::SetOrders(int driver, int seat) {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = driver;
    if (YiziSp) YiziSp->sortingOrder = seat;
}

void DriverAnimation::DriveOrderChange() {
    if (IsCarDriver)
        SetOrders(17, 18);
    else
        SetOrders(27, 28);
}

// Drops the car driver and seat from 17 and 18 to 14 and 15. The plane's pair stays at 27 and 28
// in both hooks.
void DriverAnimation::DriverChangeOver() {
    if (IsCarDriver)
        SetOrders(14, 15);
    else
        SetOrders(27, 28);
}

void DriverAnimation::PlayHappyAudio() {
    // The upper bound is exclusive and has to match the array's size: 0 to 3 for four sounds.
    App::Audio()->PlayOneShot(happySounds_[engine::Random::RangeExclusive(0, 4)], 1, 1);
}

void DriverAnimation::PlayScareAduio() {
    App::Audio()->PlayOneShot(scareSounds_[engine::Random::RangeExclusive(0, 2)], 1, 1);
}

void DriverAnimation::PlaySayHiAudio() {
    // Two of the three wave sounds are used.
    App::Audio()->Play(waveSounds_[engine::Random::RangeExclusive(0, 2)], false, 1, 1);
}

void DriverAnimation::HitHand() {
    App::Audio()->Play(handSounds_[engine::Random::RangeExclusive(0, 2)], false, 1, 1);
}
