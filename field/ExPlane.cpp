/*
 * Flies the plane from the runway to the landing strip by pushing a 2D body. Start finds the force
 * points and sensing circle; each Update method is then one physics step of one phase of flight.
 * Take-off hands over to the controller state once the plane is fast enough, finger flight turns
 * the nose towards the touch, and touching a strip switches to Landing, where LandingStep guides
 * the plane down until Stand freezes it and starts the finish routine. The phases share IsDanger,
 * set by trigger events, and climbing, which holds a climb against a downward finger.
 */
#include "field/ExPlane.hpp"

#include <algorithm>
#include <cmath>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLevel.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/UICamera.hpp"
#include "field/CamereaTest.hpp"
#include "field/Collider2DEvent.hpp"
#include "field/DriverAnimation.hpp"
#include "field/SceneData.hpp"

namespace {

constexpr int kUiLayer = 5;

// Looks among the plane's own objects before searching the scene, so a marker of the same name
// elsewhere is picked just as a last resort. The result may be null, and AddForceAt then pushes
// the body without an offset point.
engine::GameObject* FindPoint(engine::GameObject& plane, const char* name) {
    if (auto* t = plane.transform().Find(name)) return &t->gameObject();
    for (auto* c : plane.GetComponentsInChildren<engine::Transform>(true))
        if (c->gameObject().name() == name) return &c->gameObject();
    return engine::GameObject::Find(name);
}

DriverAnimation* Pilot() {
    return DriverAnimation::_instance.get();
}

}  // namespace

void ExPlane::Start() {
    ExPlaneParent::Start();
    SetPropellerSpeed(0);
    // UpdateFingerFlight overwrites AddSpeedForce and AutoSpeedNormal on its steering steps, so
    // their configured values are saved here as the forward pair. The backward pair is used while
    // the finger is behind the plane.
    backwardCruise = 0;
    forwardBoost = AddSpeedForce;
    backwardBoost = -10;
    forwardCruise = AutoSpeedNormal;
    enginePos = FindPoint(gameObject(), "EnginePos");
    upPos = FindPoint(gameObject(), "UpPos");
    downPos = FindPoint(gameObject(), "DownPos");
    body = GetComponent<engine::Rigidbody2D>();
    if (body && Masscenter) {
        // The marker takes the body's own centre-of-mass coordinates as its position, and the body
        // then takes its centre back from the marker.
        const engine::Vec2 c = body->centerOfMass();
        Masscenter->transform().SetPosition(engine::Vec3(c.x, c.y, 0));
        const engine::Vec3 m = Masscenter->transform().position();
        body->SetCenterOfMass({m.x, m.y});
    }
    if (!circle)
        if (auto* dc = FindPoint(gameObject(), "DangerCircle"))
            circle = dc->GetComponent<engine::CircleCollider2D>();
    if (!circle) circle = GetComponent<engine::CircleCollider2D>();
    if (auto* cam = engine::Camera::main())
        if (auto* boot = cam->GetComponent<CamereaTest>()) {
            lineNumber = boot->LineNUmber;
            MaxHight = boot->MaxHight;
        }
    // Danger seen by the sensing circle counts like danger touching the plane itself.
    if (circle && &circle->gameObject() != &gameObject()) {
        auto& relay = Collider2DEvent::Get(circle->gameObject());
        relay.Event_TriggerEnter2D.Add(
            *this, [this](engine::GameObject&, engine::Collider2D& c) { WatchDanger(c, true); });
        relay.Event_TriggerStay2D.Add(
            *this, [this](engine::GameObject&, engine::Collider2D& c) { WatchDanger(c, true); });
        relay.Event_TriggerExit2D.Add(
            *this, [this](engine::GameObject&, engine::Collider2D& c) { WatchDanger(c, false); });
    }
}

float ExPlane::angle() const {
    return engine::WrapAngle180(transform().rotation());
}

engine::Vec2 ExPlane::up() const {
    return transform().up();
}

engine::Vec2 ExPlane::right() const {
    return transform().right();
}

void ExPlane::AddForceAt(engine::Vec2 force, const engine::Ref<engine::GameObject>& at) {
    if (!body) return;
    if (at)
        body->AddForceAtPosition(force, at->transform().position().xy());
    else
        body->AddForce(force);
}

void ExPlane::RotateBy(float degrees) {
    if (body) body->SetRotation(body->rotation() + degrees);
}

void ExPlane::SetAngle(float degrees) {
    if (body) body->SetRotation(degrees);
}

void ExPlane::SetRadius(float r) {
    if (circle) circle->SetRadius(r);
}

// IsDanger is one flag, not a count. Leaving one danger collider clears it even while another
// still overlaps; the stay event of the other sets it again, which is why stay events are handled
// as well as enter.
void ExPlane::WatchDanger(engine::Collider2D& other, bool inside) {
    if (other.gameObject().layer() == kDangerLayer) IsDanger = inside;
}

void ExPlane::OnTriggerEnter2D(engine::Collider2D& other) {
    WatchDanger(other, true);
    // A strip reached again once the plane stands changes nothing.
    if (!other.gameObject().CompareTag("PlaneLoading") || planeState == PlaneState::Landing || finished)
        return;
    landingStrip = &other.gameObject();
    if (PSt) PSt->Stop();
    if (body) body->SetDrag(0);
    // Taken once, from the speed at first contact with the strip. The call also stores MaxDownDis,
    // which LandingStep divides by.
    landingForce = ComputeLandingForce(other.gameObject());
    planeState = PlaneState::Landing;
}

void ExPlane::OnTriggerStay2D(engine::Collider2D& other) {
    WatchDanger(other, true);
}

void ExPlane::OnTriggerExit2D(engine::Collider2D& other) {
    WatchDanger(other, false);
}

// tookOff makes this a one-time action, so take-off can call it on every step without restarting
// the particles or wheel tweens.
void ExPlane::StartSpraying() {
    if (tookOff) return;
    if (PSt) PSt->Play();
    for (auto& t : WheelsTs)
        if (t) t->PlayForward();
    for (auto& t : WheelsTr)
        if (t) t->PlayForward();
    tookOff = true;
}

// All three forces follow the plane's own axes, so they turn with its pitch, unlike the
// world-vertical pushes in Climb and Descend.
void ExPlane::ApplyBaseForces() {
    AddForceAt(right() * Speed, enginePos);
    AddForceAt(up() * UpForce, upPos);
    AddForceAt(up() * DownForce, downPos);
}

// Sets climbing, which Descend does not clear: UpdateFingerFlight releases it once the finger
// points up.
void ExPlane::Climb(float dt) {
    climbing = true;
    SetPropellerSpeed(std::min(propellerSpeed() + dt, 4.f));
    if (body) body->AddForce(engine::Vec2(0, 1) * DongTaiUpForce);
}

void ExPlane::Descend(float dt) {
    SetPropellerSpeed(propellerSpeed() - dt);
    if (body) body->AddForce(engine::Vec2(0, -1) * DongTaiDownForce);
}

void ExPlane::NoGravityThrust() {
    if (!body) return;
    // Gravity stays off after this call until LandingStep restores it near the strip.
    body->SetGravityScale(0);
    body->AddRelativeForce({10, 0});
}

// Reading the pitch also makes the pilot react beyond 30 degrees either way. Finger flight can
// read it twice in a step through LevelFlight; the pilot's own cooldown absorbs the repeats.
float ExPlane::GetPitch() {
    const float a = angle();
    if (auto* pilot = Pilot()) {
        if (a < -30) pilot->BeScared();
        if (a > 30) pilot->BeHappy();
    }
    return a;
}

// Gives the finger's direction from the plane as -90 to 90 degrees. A finger behind the plane is
// mirrored to the front and noted in IsReduce, so it still sets a pitch but with the backward
// thrust. With the plane at (400, 300), a finger at (300, 400) mirrors to (500, 400) and gives 45;
// one at (300, 200) gives -45.
float ExPlane::GetFingerAngle(engine::Vec2 p) {
    auto* cam = engine::Camera::main();
    engine::Vec3 s3 = cam ? cam->WorldToScreenPoint(transform().position()) : engine::Vec3{};
    const engine::Vec2 s = s3.xy();
    IsReduce = p.x < s.x;
    const engine::Vec2 q{s.x + std::abs(p.x - s.x), p.y};
    const engine::Vec2 d = q - s;
    // A finger exactly on the plane points nowhere: no turn.
    if (d.Length() < 1e-4f) return 0;
    // Rounding can push the ratio just past 1, where acos would return NaN; the clamp prevents
    // that.
    const float theta = std::acos(std::clamp(d.x / d.Length(), -1.f, 1.f)) * engine::kRad2Deg;
    if (p.y >= s.y) return std::min(theta, 90.f);
    return theta >= 90 ? -90.f : -theta;
}

// Pitch is left alone between 9 and 11 degrees; outside that band a push of fixed size acts at
// downPos, its sign depending on the side.
void ExPlane::HoldLandingPitch() {
    const float a = engine::WrapAngle180(transform().localRotation());
    if (a > 11)
        AddForceAt(up() * 6.f, downPos);
    else if (a < 9)
        AddForceAt(up() * -6.f, downPos);
}

// Solves for the downward force that loses the height in the time needed to reach the strip. With
// height 10, distance 20 and velocity (10, -2), t is 2 s; the present sink covers 4, and the other
// 6 need an acceleration of 3, so the result is 3 times the mass. A plane sinking too fast gets a
// negative result, which LandingStep applies as an upward push.
float ExPlane::ComputeLandingForce(const engine::GameObject& strip) {
    if (!body) return 0;
    const engine::Vec3 p = transform().position(), s = strip.transform().position();
    // Stored before the early return below, because LandingStep needs it even when the force is 0.
    MaxDownDis = std::abs(p.y - s.y);
    const engine::Vec2 v = body->velocity();
    const float dist = std::abs(p.x - s.x);
    // Standing still over the strip, or already on it: there is no time to reach it in.
    if (std::abs(v.x) < kLandingEpsilon || dist < kLandingEpsilon) return 0;
    const float t = dist / v.x;
    const float f = (MaxDownDis + t * v.y) * 2 / (t * t) * body->mass();
    return std::isfinite(f) ? f : 0;
}

void ExPlane::UpdateTakeOff() {
    const float dt = engine::Time::fixedDeltaTime();
    if (Am) Am->SetEnabled(true);
    SetPropellerSpeed(propellerSpeed() + dt);
    App::Audio()->Play(propellerSpeed() <= 1.84f ? "airplane_start" : "airplane_lowspeed_loop", false, 1, 1);
    if (propellerSpeed() > 2.5f) SetPropellerSpeed(2.5f);
    const float a = angle();
    AddForceAt(right() * Speed, enginePos);
    const float vx = body ? body->velocity().x : 0;
    // Below this speed the nose is held at 11 degrees. Above it the body may rotate and lift is
    // applied.
    if (vx > 7) {
        if (body) body->SetFixedRotation(false);
        AddForceAt(up() * UpForce, upPos);
        AddForceAt(up() * DownForce, downPos);
        if (vx > 8) StartSpraying();
        // Without a finger the plane is handed over as soon as no danger is near; with one it also
        // waits for tookOff, which needs a speed above 8. At 7.5 with no finger the plane leaves
        // here, and the last line of this method starts the spraying.
        if (FingersDown() == 0) {
            if (IsDanger)
                AddForceAt(up() * (a > 11 ? 8.f : -2.f), downPos);
            else
                planeState = PlaneState::controller;
        } else if (!IsDanger && tookOff) {
            planeState = PlaneState::controller;
        }
    } else {
        SetAngle(11);
    }
    if (a > 15) SetAngle(15);
    // A plane that leaves the runway by any path sprays and pulls its wheels in.
    if (planeState == PlaneState::controller) StartSpraying();
}

void ExPlane::UpdateLowFly() {
    const float dt = engine::Time::fixedDeltaTime();
    SetRadius(9);
    SettlePropeller(1.5f, dt);
    ApplyBaseForces();
    IsDanger ? Climb(dt) : Descend(dt);
}

void ExPlane::UpdateMiddleFly() {
    const float dt = engine::Time::fixedDeltaTime();
    SetRadius(12);
    SettlePropeller(2.5f, dt);
    ApplyBaseForces();
    engine::Vec2 first;
    // The first finger picks the phase by screen half: on a screen 1000 high, y 501 goes high and
    // y 500 goes low. The rest of this step still flies as middle.
    if (FingersDown(&first) > 0)
        planeState = first.y > engine::Screen::height() * 0.5f ? PlaneState::HighFly : PlaneState::LowFly;
    IsDanger ? Climb(dt) : Descend(dt);
}

void ExPlane::UpdateHighFly() {
    const float dt = engine::Time::fixedDeltaTime();
    SetRadius(30);
    SetPropellerSpeed(std::min(propellerSpeed() + dt, 4.f));
    ApplyBaseForces();
    if (angle() >= 15)
        SetAngle(15);
    else
        AddForceAt(up() * -15.f, downPos);
    if (!body) return;
    // The push is applied directly, because Climb would set climbing and Descend would slow the
    // propeller that was just sped up.
    if (IsDanger)
        body->AddForce(engine::Vec2(0, 1) * DongTaiUpForce);
    else
        body->AddForce(engine::Vec2(0, -1) * DongTaiDownForce);
}

void ExPlane::UpdateLanding() {
    LandingStep(engine::Time::fixedDeltaTime());
}

void ExPlane::UpdateFingerFlight() {
    const float dt = engine::Time::fixedDeltaTime();
    if (engine::Time::timeScale() == 0) return;
    engine::Vec2 first;
    const int fingers = FingersDown(&first);
    const engine::Vec2 pointer = fingers > 0 ? first : engine::Input::mousePosition();
    // A pointer on the Home button is not steering, so the plane just flies level. With no finger
    // down the mouse position is tested instead.
    if (auto* ui = engine::UICamera::Raycast(pointer);
        ui && ui->layer() == kUiLayer && ui->name() == "Home") {
        LevelFlight(dt);
        return;
    }
    NoGravityThrust();
    const float pitch = GetPitch();
    if (fingers == 0) {
        // An earlier backward touch may have left the cruise at the backward value.
        AutoSpeedNormal = forwardCruise;
        planeCamrea = PlaneCameraMode::Normal;
        LevelFlight(dt);
        return;
    }
    SettlePropeller(4, dt);
    Angle = GetFingerAngle(first);
    AddSpeedForce = IsReduce ? backwardBoost : forwardBoost;
    AutoSpeedNormal = IsReduce ? backwardCruise : forwardCruise;
    const float y = transform().position().y;
    if (Angle == 0) {
        planeCamrea = PlaneCameraMode::Normal;
        y >= MaxHight ? HoldCeiling(dt) : LevelFlight(dt);
        return;
    }
    // While climbing, a finger that is not pointing up is overruled and the plane levels out. A
    // finger pointing up releases the hold, but Climb sets it again as long as danger remains.
    if (climbing) {
        if (Angle <= 0) {
            planeCamrea = PlaneCameraMode::Normal;
            LevelFlight(dt);
            return;
        }
        climbing = false;
        if (IsDanger) Climb(dt);
    } else if (y >= MaxHight) {
        climbing = false;
        if (Angle > 0) {
            planeCamrea = PlaneCameraMode::Normal;
            HoldCeiling(dt);
            return;
        }
    } else if (IsDanger) {
        climbing = true;
    }
    if (planeCamrea == PlaneCameraMode::Normal) planeCamrea = PlaneCameraMode::addSpeed;
    // The turn is proportional to the remaining error, so it eases off near the target. From 15 to
    // 45 degrees, with RotateSmooth 2 and a step of 0.02 s, it turns 1.2 degrees.
    RotateBy((Angle - pitch) * RotateSmooth * dt);
    // The extra push depends on the step length: 30 at 0.02 s, and nothing from 0.08 s up.
    if (body) body->AddRelativeForce({AddSpeedForce + std::max(0.f, 40 - 500 * dt), 0});
}

void ExPlane::LevelFlight(float dt) {
    SetRadius(8);
    SettlePropeller(2.5f, dt);
    IsDanger ? Climb(dt) : Descend(dt);
    const float pitch = GetPitch();
    // Pitch is corrected towards 3 degrees and left alone within ±3. At -7 with a step of 0.02 s,
    // d is 10: the velocity gains 0.06 on both axes and the plane turns by 0.8 degrees. A climbing
    // plane is pushed at upPos instead of being rotated.
    if (std::abs(pitch) >= 3) {
        const float d = 3 - pitch;
        const float nudge = std::abs(0.3f * d * dt);
        if (body) body->SetVelocity(body->velocity() + engine::Vec2(nudge, nudge));
        if (climbing)
            AddForceAt(up() * d, upPos);
        else
            RotateBy(4 * d * dt);
    } else if (climbing) {
        // The force is the one HoldCeiling last chose.
        AddForceAt(up() * pitchHoldForce, downPos);
    }
    if (body) body->AddRelativeForce({AutoSpeedNormal, 0});
}

// Stops the climb at MaxHight while keeping the nose near level. The last correcting force is kept
// in pitchHoldForce and goes on acting inside the ±1 degree band.
void ExPlane::HoldCeiling(float dt) {
    SettlePropeller(2.5f, dt);
    const float a = angle();
    if (a > 1) {
        AddForceAt(up() * 8.f, downPos);
        pitchHoldForce = 8;
    } else if (a < -1) {
        AddForceAt(up() * -8.f, downPos);
        pitchHoldForce = -8;
    } else {
        AddForceAt(up() * pitchHoldForce, downPos);
    }
    if (!body) return;
    const float vy = body->velocity().y;
    // Upward speed is bled off by 5 per second and, once within ±0.5, set to 0. A faster descent
    // is left alone, so the plane may still sink back from the ceiling.
    if (vy > 0.5f)
        body->SetVelocityY(vy - 5 * dt);
    else if (std::abs(vy) <= 0.5f)
        body->SetVelocityY(0);
    body->AddRelativeForce({AutoSpeedNormal + std::max(0.f, 20 - 500 * dt), 0});
}

void ExPlane::LandingStep(float dt) {
    if (!body || !landingStrip) return;
    const engine::Vec3 p = transform().position(), s = landingStrip->transform().position();
    const float dy = std::abs(p.y - s.y), dist = std::abs(p.x - s.x), H = std::abs(MaxHight - s.y);
    SetRadius(5);
    float vx = body->velocity().x;
    // The upper half of the height between strip and ceiling gets an extra downward push, stronger
    // when higher or faster. With H 20, a dy of 15 at speed 7 gets 40, and a dy of 12 at speed 5
    // gets 20.
    if (dy > 0.5f * H) {
        const bool high = dy > 0.7f * H, fast = vx > 6;
        body->AddForce({0, -(high && fast ? 40.f : high ? 25.f : fast ? 30.f : 20.f)});
    }
    float vy = body->velocity().y;
    // The vertical speed is held between -15 and -0.1, so the plane keeps sinking on approach.
    if (vy <= -15) vy = -15;
    if (vy >= -0.1f) vy = -0.1f;
    // The order matters: the distance cap comes first, so near the strip the speed shrinks with
    // the distance left, and a vx of 5 at distance 2 becomes 2. Farther out, 3 or less jumps to
    // 3.5, up to 6 gains speed, from 11 loses it, and between those it is kept.
    if (vx >= dist)
        vx = dist;
    else if (vx <= 3)
        vx = 3.5f;
    else if (vx >= 11)
        vx -= 5 * dt;
    else if (vx <= 6)
        vx += 5 * dt;
    body->SetVelocity({vx, vy});
    if (dy <= 3) {
        for (auto& t : WheelsTs)
            if (t) t->PlayReverse();
        for (auto& t : WheelsTr)
            if (t) t->PlayReverse();
        if (dist <= 2) {
            if (propellerSpeed() > 0.1f)
                SetPropellerSpeed(propellerSpeed() - dt);
            else if (Am)
                Am->SetBool("Load", true);
        }
    }
    if (dist <= 8) {
        landingTimer += dt;
        // A plane that has hovered near the strip for 7 s is stood within a looser distance of 4,
        // so the landing can end without reaching the usual 1.
        if (landingTimer >= 7 && dist <= 4 && dy <= 0.5f && !finished) {
            Stand();
            return;
        }
        body->SetGravityScale(1);
        if (dist > 1 || finished) {
            SetRadius(4);
            // The sink speed is limited to the height left per second, so a plane 0.4 above the
            // strip falling at 3 slows to 0.4 and doesn't overshoot it in one step.
            if (body->velocity().y <= -dy && body->velocity().y < 0) body->SetVelocityY(-dy);
            body->AddRelativeForce({AutoSpeedNormal, 0});
        } else if (dy <= 3) {
            Stand();
        }
        return;
    }
    App::Audio()->Play("airplane_stop", false, 1, 1);
    if (IsDanger) {
        SetRadius(2.8f);
        if (body->velocity().y <= -dy) body->SetVelocityY(-dy);
        // Climb reads this value, so it is set first; it stays at 2 afterwards.
        DongTaiUpForce = 2;
        Climb(dt);
    } else if (MaxDownDis >= kLandingEpsilon) {
        // The descent scales with the height still to lose; a plane that met the strip at its own
        // height has none to lose.
        const float f = landingForce * dy / MaxDownDis;
        if (std::isfinite(f)) body->AddForce({0, -f});
    }
    HoldLandingPitch();
}

// Needs a body, which LandingStep has checked before calling. The finished flag keeps the finish
// routine from starting twice and makes OnTriggerEnter2D ignore the strip from then on.
void ExPlane::Stand() {
    if (finished) return;
    body->SetKinematic(true);
    // A kinematic body keeps its last velocity: without this it would slide and sink while standing.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    if (auto* pilot = Pilot()) pilot->BeHappy();
    StartRoutine("PlaneFinishRoutine", PlaneFinishRoutine());
    finished = true;
    planeState = PlaneState::Stop;
}

// Saves the harvest state for the line read in Start, shows the victory object in front of the
// camera, then loads the selection scene about 5.8 s after standing. Line numbers outside 1 to 4
// save nothing, but the cheer and scene change still follow.
engine::Routine ExPlane::PlaneFinishRoutine() {
    co_await engine::Seconds{0.5f};
    if (auto* cam = engine::Camera::main()) {
        if (auto* data = cam->GetComponent<SceneData>()) {
            switch (lineNumber) {
                case 1:
                    data->SetScene1LandState("harvest");
                    break;
                case 2:
                    data->SetScene2LandState("harvest");
                    break;
                case 3:
                    data->SetScene3LandState("harvest");
                    break;
                case 4:
                    data->SetScene4LandState("harvest");
                    break;
                default:
                    break;
            }
        }
        auto* boot = cam->GetComponent<CamereaTest>();
        if (boot && boot->PastVictoryGm) {
            if (auto* copy = engine::Templates::Instantiate(*boot->PastVictoryGm)) {
                copy->transform().SetParent(&cam->transform(), false);
                copy->transform().SetLocalPosition({0, 0, 10});
                copy->SetActive(true);
            }
        }
    }
    App::Audio()->Play("end_cheers", false, 1, 1);
    co_await engine::Seconds{3};
    co_await engine::Seconds{2.3f};
    App::Level()->LoadLevel("selectscene", 0.5f, LoadMode::LoadingCacheStreamFadeAsync);
}
