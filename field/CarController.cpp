/*
 * Turns finger messages and wheel contacts into wheel torque. A finger down is judged by
 * DecideFinger and changes carstate, and the next physics step lets one of the static drive
 * functions work out a Drive that ApplyDrive puts on the wheels. Those functions depend only on
 * their arguments, so the rules can be checked without a scene. Trigger messages keep the overlap
 * sets that tell whether a wheel is grounded, which braking and landing sounds rely on.
 */
#include "field/CarController.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrTool.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/UICamera.hpp"
#include "field/Collider2DEvent.hpp"
#include "field/DriverAnimation.hpp"

namespace {
// Colliders on this layer count neither as ground under a wheel nor as something to land on.
constexpr int kCarLayer = 9;
}

void CarController::Awake() {
    _instance = this;
}

void CarController::OnDestroy() {
    if (_instance == this) _instance.Reset();
}

void CarController::Start() {
    // Only a farm field's vehicle is steered by the child's fingers; the factory's stands on the
    // conveyor and leaves under the go button's drive, which taps on the parts must not disturb.
    if (ISExCar) {
        auto* gestures = engine::GestureRecognizer::instance();
        // Without finger messages the tractor cannot be steered: bring a recogniser when the game has none.
        if (!gestures)
            gestures = &engine::GameObject::Create("FingerGesture").AddComponent<engine::GestureRecognizer>();
        gestures->onFingerDown.Add(*this, [this](int id, engine::Vec2 p) { OnFingerDown(id, p); });
        gestures->onFingerUp.Add(*this, [this](int id, engine::Vec2 p) { OnFingerUp(id, p); });
    }
    if (ISExCar) {
        App::Tool()->DelayCall(0.2f, [] { App::Audio()->Play("tractor_speed_up", false, 1, 1); });
        App::Tool()->DelayCall(0.32f, [] { App::Audio()->Play("tractor_loop", true, 1, 1); });
    }
    auto* big = engine::GameObject::Find("BigWheelTrigger");
    auto* small = engine::GameObject::Find("SmallWheelTrigger");
    // Both triggers are needed. If one is missing neither set is filled, the wheels count as
    // airborne, and Brake gives no sound and no marks.
    if (big && small) {
        // overlaps refers to a member set, so the handlers stay valid after Start returns but must
        // not outlive this object.
        auto track = [this](Collider2DEvent& relay, std::set<std::uint64_t>& overlaps) {
            // Filled on Stay, not on Enter: CheckLanding runs on Enter and must still find the
            // sets empty to know that the vehicle was in the air. Stay repeats, but a set takes
            // each id once.
            relay.Event_TriggerStay2D.Add(*this, [&overlaps](engine::GameObject&, engine::Collider2D& c) {
                if (c.gameObject().layer() != kCarLayer) overlaps.insert(c.InstanceId());
            });
            relay.Event_TriggerExit2D.Add(*this, [&overlaps](engine::GameObject&, engine::Collider2D& c) {
                overlaps.erase(c.InstanceId());
            });
            relay.Event_TriggerEnter2D.Add(
                *this, [this](engine::GameObject&, engine::Collider2D& c) { CheckLanding(c); });
        };
        auto& bigRelay = Collider2DEvent::Get(*big);
        bigRelay.Event_TriggerEnter2D.Add(*this, [](engine::GameObject&, engine::Collider2D& c) {
            if (c.gameObject().name() == "ToonStone")
                App::Audio()->PlayOneShot("cartoon_squash_hit", 0.35f, 1);
        });
        track(bigRelay, bigOverlaps_);
        track(Collider2DEvent::Get(*small), smallOverlaps_);
    }
    if (CarBody && Masscenter) {
        engine::Vec3 local = Masscenter->transform().localPosition();
        CarBody->SetCenterOfMass(local.xy());
    }
    radii_.clear();
    // One entry per wheel, empty ones included, so that radii_ and Wheels share their indices. A
    // radius of 0 marks a wheel that ApplyDrive gives no torque.
    for (auto& wheel : Wheels) {
        auto* circle = wheel ? wheel->GetComponent<engine::CircleCollider2D>() : nullptr;
        radii_.push_back(circle ? circle->radius() : 0.f);
    }
}

float CarController::BodyVelocityX() const {
    return CarBody ? CarBody->velocity().x : 0.f;
}

void CarController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const float vx = BodyVelocityX();
    switch (carstate) {
        case CarState::Normal:
            Coast();
            break;
        case CarState::RightMove:
            ApplyDrive(RightDrive(vx, MaxSpeed, MaxForce));
            break;
        case CarState::LeftMove:
            ApplyDrive(LeftDrive(vx, MaxSpeed, MaxForce, IsBeLeft, onDownSoil(), dt));
            break;
        case CarState::AutoMove:
            ApplyDrive(AutoDrive(vx, MaxSpeed, MaxForce));
            break;
        case CarState::DrafCar:
            // Only the wheels lock; the body keeps its speed and slides to rest.
            SetWheelsFixed(true);
            break;
        case CarState::GrowSeed:
            // Unlike braking, this clears the speed at each step, so a push from outside cannot
            // carry the vehicle away.
            if (CarBody) CarBody->SetVelocity({0, 0});
            SetWheelsFixed(true);
            break;
        // Idel and LoseControl, among others, leave the wheels with the lock and drag they last
        // had.
        default:
            break;
    }
    CheckTilt();
}

void CarController::ApplyDrive(const Drive& d) {
    // At the speed limit or on "DownSoil" the wheels are not touched: they keep their earlier
    // spin, drag and lock, so a vehicle that was braked stays locked.
    if (!d.apply) return;
    if (d.pushBack != 0 && CarBody) CarBody->SetVelocityX(CarBody->velocity().x + d.pushBack);
    for (std::size_t i = 0; i < Wheels.size(); ++i) {
        auto* wheel = Wheels[i].get();
        if (!wheel) continue;
        // Undoes the lock that DrafCar or GrowSeed may have left; a locked wheel would not turn
        // under torque.
        wheel->SetFixedRotation(false);
        wheel->SetAngularDrag(d.angularDrag);
        float radius = i < radii_.size() ? radii_[i] : 0.f;
        // Dividing by the radius makes small wheels turn as hard for their size as big ones. A
        // force of 50, a radius of 0.5 and a sign of -10 give a torque of -1000.
        if (radius > 0) wheel->AddTorque(d.force / radius * d.torqueSign);
    }
}

// Lets the vehicle roll out against strong wheel drag. Below a speed of 1 it becomes Idel, which
// also lets the camera's standing timer begin.
void CarController::Coast() {
    for (auto& wheel : Wheels)
        if (wheel) {
            wheel->SetFixedRotation(false);
            wheel->SetAngularDrag(30);
        }
    if (std::abs(BodyVelocityX()) < 1) carstate = CarState::Idel;
}

void CarController::CheckTilt() {
    if (!CarBody) return;
    // Nose tipped down to the right by more than 25 degrees frightens the driver.
    if (engine::WrapAngle180(CarBody->transform().localRotation()) < -25)
        if (auto* driver = DriverAnimation::_instance.get()) driver->BeScared();
}

void CarController::SetWheelsFixed(bool locked) {
    for (auto& wheel : Wheels)
        if (wheel) wheel->SetFixedRotation(locked);
}

void CarController::StopCar() {
    // Neither a finger down nor a finger up leads out of this state.
    carstate = CarState::LoseControl;
    if (CarBody) {
        CarBody->SetVelocity({0, 0});
        CarBody->SetAngularVelocity(0);
    }
    SetWheelsFixed(true);
}

bool CarController::TapIsForSomethingElse(engine::Vec2 screenPos) {
    auto* obj = engine::UICamera::Raycast(screenPos);
    return obj && (obj->CompareTag("AirFan") || obj->CompareTag("UnderGroundTool") ||
                   obj->CompareTag("Animal") || obj->name() == "Home");
}

bool CarController::FingerStillDown(int finger) {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        // An ended or cancelled touch can still be in the list, so a matching id alone does not
        // prove that the finger is down.
        if (t.fingerId == finger && t.phase != engine::TouchPhase::Ended &&
            t.phase != engine::TouchPhase::Canceled)
            return true;
    }
    return false;
}

void CarController::OnFingerDown(int finger, engine::Vec2 screenPos) {
    // A finger whose lift was never delivered (the recogniser was off) holds nothing any more.
    if (drivingFinger_ >= 0 && !FingerStillDown(drivingFinger_)) drivingFinger_ = -1;
    if (drivingFinger_ >= 0 && drivingFinger_ != finger) return;
    if (carstate == CarState::LoseControl || carstate == CarState::GrowSeed) return;
    // Checked before drivingFinger_ is taken, so a finger on one of these objects does not shut
    // out the one that wants to drive.
    if (TapIsForSomethingElse(screenPos)) return;
    // Normally the middle of the screen. At the left limit the camera stands still and the vehicle
    // moves away from the middle, so its own screen x divides instead: with the vehicle at 300 on
    // a screen 1024 wide, a finger at 400 drives right, not left.
    float divider = engine::Screen::width() * 0.5f;
    if (IsBeLeft)
        if (auto* cam = engine::Camera::main()) divider = cam->WorldToScreenPoint(transform().position()).x;
    const Finger what = DecideFinger(carstate, screenPos.x, divider, BodyVelocityX(), CanLeftMove);
    // An ignored finger takes no hold, so the next one can drive.
    if (what != Finger::Ignore) drivingFinger_ = finger;
    switch (what) {
        case Finger::BrakeFromRight:
            Brake(RightDragCars);
            break;
        case Finger::BrakeFromLeft:
            Brake(LeftDragCars);
            break;
        case Finger::DriveLeft:
            DriveTap(CarState::LeftMove, RightDragCars, LeftDragCars);
            break;
        case Finger::DriveRight:
            DriveTap(CarState::RightMove, LeftDragCars, RightDragCars);
            break;
        case Finger::Ignore:
            break;
    }
}

void CarController::Brake(std::vector<engine::Ref<engine::GameObject>>& marks) {
    carstate = CarState::DrafCar;
    // The wheels are braked in the air too; sound and skid marks need both of them on the ground.
    if (bigWheelGrounded() && smallWheelGrounded()) {
        App::Audio()->PlayOneShot("tractor_air_brakes", 1, 1);
        ShowMarks(marks, true);
    }
}

void CarController::DriveTap(CarState state, std::vector<engine::Ref<engine::GameObject>>& hide,
                             std::vector<engine::Ref<engine::GameObject>>& show) {
    // While the flag is true the sound is held back, so quick taps do not stack it. CoolDown
    // clears the flag after 0.7 seconds; the drive itself starts at each tap.
    if (!speedUpArmed_) {
        App::Audio()->PlayOneShot("tractor_speed_up", 1, 1.25f);
        speedUpArmed_ = true;
        StartRoutine("CoolDown", CoolDown());
    }
    carstate = state;
    ShowMarks(hide, false);
    ShowMarks(show, false);
}

void CarController::ShowMarks(std::vector<engine::Ref<engine::GameObject>>& marks, bool on) {
    for (auto& m : marks)
        if (m) m->SetActive(on);
}

engine::Routine CarController::CoolDown() {
    co_await engine::Seconds{0.7f};
    speedUpArmed_ = false;
}

void CarController::OnFingerUp(int finger, engine::Vec2) {
    // Lifting a finger that does not hold the drive must not end it.
    if (finger != drivingFinger_) return;
    drivingFinger_ = -1;
    carstate = AfterFingerUp(carstate);
}

void CarController::CheckLanding(engine::Collider2D& other) {
    if (other.gameObject().layer() == kCarLayer) return;
    // Both wheel triggers report here. A touch counts as a landing only if neither wheel was
    // grounded before it, so rolling over a new piece of ground is not one.
    if (bigWheelGrounded() || smallWheelGrounded()) return;
    // The first two landings are the drop into the scene.
    if (++landings_ > 2) App::Audio()->Play("cartoon_squash_hit", false, 0.35f, 1);
}

void CarController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("DownSoil")) downSoil_.insert(other.InstanceId());
}

void CarController::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("DownSoil")) return;
    // Erases by iterator to remove a single entry; erasing by id would drop them all. If two
    // vehicle colliders enter the same area and one leaves, one entry remains and the area still
    // counts.
    if (auto it = downSoil_.find(other.InstanceId()); it != downSoil_.end()) downSoil_.erase(it);
}
CarController::Drive CarController::RightDrive(float vx, float maxSpeed, float maxForce) {
    Drive d;
    if (vx >= maxSpeed) return d;
    d.apply = true;
    // With a maxForce of 50, a speed of 6 gives 25, and so does a speed of 6 under a limit of 3 or
    // less if it were not already cut off above.
    d.force = maxForce;
    // Fast or capped low: half force (the two halvings do not compound).
    if (vx > 5 || maxSpeed <= 3) d.force = maxForce * 0.5f;
    d.angularDrag = 10;
    d.torqueSign = -10;
    return d;
}

CarController::Drive CarController::LeftDrive(float vx, float maxSpeed, float maxForce, bool isBeLeft,
                                              bool onDownSoil, float dt) {
    Drive d;
    // Inside a "DownSoil" area the vehicle cannot be driven left.
    if (onDownSoil) return d;
    // Leftward speed is negative, so the limit is compared with its sign turned: at a limit of 8
    // the drive ends at -8.
    if (vx <= -maxSpeed) return d;
    d.apply = true;
    d.force = maxForce;
    if (vx < -5) d.force = maxForce * 0.5f;
    // Replaces the force chosen above and does not add to the halving: with 50 it is 12.5 at any
    // speed. At -5 and a step of 0.02 the push back is 0.4, positive because it acts to the right.
    if (isBeLeft) {
        // At the camera's left limit: a quarter of the force and a push back from the edge.
        d.force = maxForce * 0.25f;
        if (vx < -4)
            d.pushBack = 20 * dt;
        else if (vx < -2)
            d.pushBack = 10 * dt;
    }
    d.angularDrag = 10;
    d.torqueSign = 10;
    return d;
}

CarController::Drive CarController::AutoDrive(float vx, float maxSpeed, float maxForce) {
    Drive d;
    // Still pushes at exactly maxSpeed, where RightDrive has already stopped. Above a speed of 5 a
    // force of 50 falls to 10.
    if (vx > maxSpeed) return d;
    d.apply = true;
    d.force = vx > 5 ? maxForce / 5 : maxForce;
    d.angularDrag = 20;
    d.torqueSign = -10;
    return d;
}

// Brakes first only when the vehicle moves against the finger faster than 1. At vx 3 a finger on
// the left gives BrakeFromRight and the state becomes DrafCar; a second finger down there is no
// longer checked for speed and gives DriveLeft.
CarController::Finger CarController::DecideFinger(CarState state, float fingerX, float divider, float vx,
                                                  bool canLeftMove) {
    if (state == CarState::LoseControl || state == CarState::GrowSeed) return Finger::Ignore;
    bool rollingOn = state == CarState::Idel || state == CarState::Normal;
    if (fingerX < divider) {
        // At the left border the left half does nothing at all, braking included.
        if (!canLeftMove) return Finger::Ignore;
        if ((rollingOn || state == CarState::RightMove) && vx > 1) return Finger::BrakeFromRight;
        return Finger::DriveLeft;
    }
    if (fingerX > divider) {
        if ((rollingOn || state == CarState::LeftMove) && vx < -1) return Finger::BrakeFromLeft;
        return Finger::DriveRight;
    }
    // A finger exactly on the divider belongs to neither side.
    return Finger::Ignore;
}

CarState CarController::AfterFingerUp(CarState state) {
    switch (state) {
        case CarState::Idel:
        case CarState::DrafCar:
        case CarState::LoseControl:
        case CarState::Jump:
        case CarState::GrowSeed:
            // DrafCar stays, so the wheels remain locked after the finger is lifted, until a new
            // finger drives.
            return state;
        default:
            // The driven states end here, and Coast then slows the vehicle down to Idel.
            return CarState::Normal;
    }
}
