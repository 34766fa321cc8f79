/*
 * Runs the seeder attachments across a plot: trigger zones start and stop a coroutine that drops
 * seeds from the moving vehicle. OnTriggerEnter2D records where the plot begins, slows the vehicle
 * and starts sowing, except at the first plot, where the "SowSeeds" hook has to start it. Each run
 * calls BeginRun to pick the holder and the template, then loops on physics steps and spaces drops
 * by comparing x() with lastDropX. In ExitSeeder, onPlot from the soil callbacks lets the arms
 * move, and their motion opens the dispenser. Start must save the speed caps before a plot lowers
 * them.
 */
#include "field/CarGrowSeed.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/TweenAlpha.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CarController.hpp"
#include "field/DriverAnimation.hpp"
#include "field/SceneData.hpp"
#include "field/Seed.hpp"
#include "field/SoilLand.hpp"
#include "field/SpeedZone.hpp"

namespace {

// Looks on the main camera first and searches the scene only when that fails. The result can be
// null, so callers test it.
SceneData* FieldData() {
    if (auto* cam = engine::Camera::main())
        if (auto* d = cam->GetComponent<SceneData>()) return d;
    return engine::GameObject::FindObjectOfType<SceneData>();
}

void CheerDriver() {
    if (auto* d = DriverAnimation::_instance.get()) d->BeHappy();
}

template <class T>
void ForEachTween(std::vector<engine::Ref<T>>& tweens, auto fn) {
    for (auto& t : tweens)
        if (t) fn(*t);
}

void PingPongForward(engine::UITweener& t) {
    t.style = engine::UITweener::Style::PingPong;
    t.PlayForward();
}
// Switching the style to Once ends the back-and-forth of PingPongForward, so the arm runs back to
// its start and stays there.
void OnceReverse(engine::UITweener& t) {
    t.style = engine::UITweener::Style::Once;
    t.PlayReverse();
}
void DisableAndReset(engine::UITweener& t) {
    t.SetEnabled(false);
    t.ResetToBeginning();
}

// A null component reads as height 0, which is above the negative heights the dispensers wait for,
// so it never counts as lowered.
float LocalY(const engine::Component* c) {
    return c ? c->transform().localPosition().y : 0.f;
}

}  // namespace

void CarGrowSeed::Awake() {
    AddHook("SowSeeds", [this] { StartSowing(); });
}

void CarGrowSeed::Start() {
    if (auto* obj = engine::GameObject::Find("SpriteShade")) shade = obj->GetComponent<engine::TweenAlpha>();
    if (!shade) engine::Log::Warning("Seeder: the scene has no \"SpriteShade\" with an alpha tween");
    // These caps are what RestoreSpeed writes back. Read after a SlowDown, they would be 2 and 15,
    // and the vehicle would stay slow past the plot end.
    if (auto* car = CarController::_instance.get()) {
        savedMaxSpeed = car->MaxSpeed;
        savedMaxForce = car->MaxForce;
    }
    // Played and stopped at once to get hold of the source, which the runs then switch on and off.
    // It may be null, so each use tests it.
    sowingLoop = App::Audio()->Play("tractor-sowing_loop", true, 1, 1);
    if (sowingLoop) sowingLoop->Stop();
}

float CarGrowSeed::x() const {
    return transform().position().x;
}

float CarGrowSeed::VehicleVelocityX() {
    auto* car = CarController::_instance.get();
    return car ? car->BodyVelocityX() : 0.f;
}

engine::Vec2 CarGrowSeed::VehicleVelocity() {
    auto* car = CarController::_instance.get();
    return car && car->CarBody ? car->CarBody->velocity() : engine::Vec2{};
}

// Lowers the speed cap to 2 and the force cap to 15. The 2 is also the speed at which BrakeRoutine
// stops braking.
void CarGrowSeed::SlowDown() {
    speedzone::SetCaps(2, 15);
}

void CarGrowSeed::RestoreSpeed() {
    speedzone::SetCaps(savedMaxSpeed, savedMaxForce);
}

// The flag belongs to the caller and is passed by reference: either a local of the current run or
// speedUp, which outlives the run.
void CarGrowSeed::CheckSpeedZone(bool& flag) {
    speedzone::Check(
        x(), plotStartX, flag, [this] { RestoreSpeed(); }, [this] { SlowDown(); });
}

// The flag means "may start": the loop is started on the first call and left alone until
// StopSowingSoundOnce sets the flag again. Without it the clip would be restarted at each drop.
void CarGrowSeed::PlaySowingSoundOnce(bool& flag) {
    if (!flag) return;
    if (sowingLoop) sowingLoop->Play();
    flag = false;
}

void CarGrowSeed::StopSowingSoundOnce(bool& flag) {
    if (sowingLoop) sowingLoop->Stop();
    flag = true;
}

// Takes 0.7 off the x speed every 0.05 seconds until it is 2 or less, leaving y alone. From 10,
// with nothing else acting on the body, that is 12 steps down to 1.6, about 0.6 seconds. The
// vehicle is looked up again after each wait because it may have gone meanwhile.
engine::Routine CarGrowSeed::BrakeRoutine() {
    for (;;) {
        auto* car = CarController::_instance.get();
        if (!car || !car->CarBody) co_return;
        const engine::Vec2 v = car->CarBody->velocity();
        if (v.x <= 2) co_return;
        car->CarBody->SetVelocity({v.x - 0.7f, v.y});
        co_await engine::Seconds{0.05f};
    }
}

void CarGrowSeed::StartSowing() {
    // A restart while a run is going must not leave two routines dropping side by side.
    StopRoutine("SowSeeds");
    StartRoutine("SowSeeds", SowSeeds());
}

void CarGrowSeed::StopSowing() {
    StopRoutine("SowSeeds");
}

std::string CarGrowSeed::LoadSeedTemplate(const std::string& name) {
    std::string t = "Seed/" + name;
    return engine::Templates::Has(t) ? t : "";
}

// Must come before the first DropSeed of a run, which uses the holder and the template set here.
void CarGrowSeed::BeginRun() {
    const std::string path = "ToolGm/LandSeedShow/Land" + std::to_string(landIndex) + "SeedShow";
    seedParent = engine::GameObject::Find(path);
    if (!seedParent)
        engine::Log::Warning("Seeder: no seed holder \"" + path + "\"; seeds go to the scene root");
    // Advances once per run even when the holder was not found, so a missing Land1SeedShow does
    // not shift the second run away from Land2SeedShow.
    ++landIndex;
    auto* data = FieldData();
    seedTemplate = data ? data->GetGrowSeed() : "";
    if (seedTemplate.empty())
        engine::Log::Warning("Seeder: no seed template for this field's seed; dropping none");
}

// Returns null when there is no template or no copy could be made. The run itself goes on, with
// arms and sound working but no seeds, so callers must test the result. Only seeds really made are
// counted.
engine::GameObject* CarGrowSeed::DropSeed(engine::Vec3 at, float rotation, int order) {
    if (seedTemplate.empty()) return nullptr;
    auto* seed = engine::Templates::Instantiate(seedTemplate, at, rotation);
    if (!seed) return nullptr;
    seed->SetName(TemplateObjectName(seedTemplate));
    SetSeedOrder(*seed, order);
    if (seedParent) seed->transform().SetParent(&seedParent->transform(), true);
    ++dropped_;
    return seed;
}

void CarGrowSeed::SetSeedOrder(engine::GameObject& seed, int order) {
    if (auto* sr = seed.GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
}

void CarGrowSeed::OnTriggerEnter2D(engine::Collider2D& other) {
    auto& obj = other.gameObject();
    if (obj.CompareTag("SpwanSoil")) {
        // Both distances start from the trigger's position, not the seeder's, so the first drop is
        // spaced from the plot's edge.
        lastDropX = plotStartX = obj.transform().position().x;
        // Switched off so that this trigger does not start the same plot twice.
        obj.SetActive(false);
        SlowDown();
        StartRoutine("Brake", BrakeRoutine());
        // At the first plot no seed has been chosen yet, so the vehicle is held and sowing waits
        // for the "SowSeeds" hook. Later plots sow straight away.
        if (started) {
            StartSowing();
        } else {
            if (shade) shade->PlayForward();
            if (auto* car = CarController::_instance.get()) car->carstate = CarState::GrowSeed;
        }
        started = true;
        CheerDriver();
    }
    if (obj.CompareTag("StopSpwanSoil")) {
        obj.SetActive(false);
        // The routine is stopped before the caps go back, since its own speed check could
        // otherwise lower them again. OnPlotEnd comes last so that members put their arms away
        // with no run left to move them.
        StopSowing();
        if (sowingLoop) sowingLoop->Stop();
        RestoreSpeed();
        App::Audio()->Play("tractor_speed_up", false, 1, 1);
        speedUp = true;
        OnPlotEnd();
        if (CheersAtPlotEnd()) CheerDriver();
    }
    if (obj.CompareTag("SoilGround")) OnSoilEnter(obj);
}

void CarGrowSeed::OnTriggerStay2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("SoilGround")) OnSoilStay(other.gameObject());
}

void CarGrowSeed::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("SoilGround")) OnSoilExit(other.gameObject());
}

// Both borders are exclusive: with markers at 10 and 18, a seeder at 10 is off the plot and one at
// 10.1 is on it. A plot lacking its SoilLand or a marker counts as off, which keeps the arms
// still.
void CarGrowSeed::OnSoilStay(engine::GameObject& plot) {
    auto* land = plot.GetComponent<SoilLand>();
    if (!land || !land->LeftTriggerTs || !land->RightTriggerTs) {
        onPlot = false;
        return;
    }
    const float at = x();
    onPlot = at > land->LeftTriggerTs->transform().position().x &&
             at < land->RightTriggerTs->transform().position().x;
}

// ---- the exit seeders ----

bool ExitSeeder::Working(bool moved) const {
    return VehicleVelocityX() > 0.2f && moved && onPlot;
}

engine::Routine ExitSeeder::SowSeeds() {
    RunCount running(runs_);
    const Rules r = rules();
    bool sound = true;
    bool ownFlag = true;
    // A member with its own flag begins each run with it true. The others share speedUp, which a
    // restart in mid-plot leaves as it was and a plot end sets to true.
    bool& speedFlag = r.ownSpeedFlag ? ownFlag : speedUp;
    bool armsPlaying = false;
    bool moved = false;
    std::vector<engine::Ref<engine::GameObject>> seeds;
    BeginRun();
    OnRunStart();
    for (;;) {
        CheckSpeedZone(speedFlag);
        const float ahead = x() - lastDropX;
        // Stays true for the rest of the run. Drops pull lastDropX forward and make the distance
        // small again, and the arms must not stop each time that happens.
        if (ahead > r.movedThreshold) moved = true;
        if (Gate(ahead)) {
            // The sound starts as soon as the distance is enough, even if the dispenser is still
            // closed. If the arms may not work, the branch below stops it again in the same step.
            PlaySowingSoundOnce(sound);
            if (DispenserOpen(ahead)) {
                lastDropX = x();
                OnDrop();
                // Seeds inherit the vehicle's velocity so they do not fall behind it. At a vehicle
                // velocity of (2, 0), an offset of (2, -2) gives (4, -2).
                const engine::Vec2 v = VehicleVelocity() + r.velocityOffset;
                for (auto* exit : Exits())
                    if (auto* seed = DropSeed(exit->position(), 0, 27)) {
                        if (auto* body = seed->GetComponent<engine::Rigidbody2D>()) body->SetVelocity(v);
                        seeds.push_back(seed);
                    }
                // Fresh seeds are drawn at order 27 and raised to 30 after this wait. The whole
                // loop pauses here, speed check and arms included. A seed may be gone by then,
                // hence the test on each one.
                co_await engine::Seconds{r.waitAfterDrop};
                for (auto& s : seeds)
                    if (s) SetSeedOrder(*s, 30);
                seeds.clear();
            }
        }
        if (Working(moved)) {
            // The arms are switched on once per working spell, whereas ArmsOff runs on every idle
            // step and so must bear being repeated.
            if (!armsPlaying) {
                ArmsOn();
                armsPlaying = true;
            }
        } else {
            StopSowingSoundOnce(sound);
            ArmsOff();
            armsPlaying = false;
        }
        co_await engine::NextFixedStep{};
    }
}

// Purple

ExitSeeder::Rules PurpleCarGrowSeed::rules() const {
    Rules r;
    r.velocityOffset = {2, -2};
    return r;
}

// A new threshold is drawn on each call, so spacing varies: below 0.6 nothing drops, at 0.8 about
// half the calls pass, and beyond 1 all do.
bool PurpleCarGrowSeed::Gate(float ahead) {
    return engine::Random::Range(0.6f, 1.f) < ahead;
}

// The angle is wrapped first so that a swing to the negative side is seen as such: 350 counts as
// -10 and opens the dispenser.
bool PurpleCarGrowSeed::DispenserOpen(float) const {
    if (Tps.empty() || !Tps[0]) return false;
    return engine::WrapAngle180(Tps[0]->transform().localRotation()) < 0;
}

std::vector<engine::Transform*> PurpleCarGrowSeed::Exits() const {
    std::vector<engine::Transform*> out;
    for (auto* o : {OutSeed1.get(), OutSeed2.get()})
        if (o) out.push_back(&o->transform());
    return out;
}

void PurpleCarGrowSeed::ArmsOn() {
    ForEachTween(Tps, PingPongForward);
}

void PurpleCarGrowSeed::ArmsOff() {
    ForEachTween(Tps, OnceReverse);
}

void PurpleCarGrowSeed::OnPlotEnd() {
    ForEachTween(Tps, OnceReverse);
}

// Green

ExitSeeder::Rules GreenCarGrowSeed::rules() const {
    Rules r;
    r.velocityOffset = {1, 2};
    return r;
}

bool GreenCarGrowSeed::Gate(float ahead) {
    return ahead > 1;
}

bool GreenCarGrowSeed::DispenserOpen(float) const {
    if (Tps.empty() || !Tps[0]) return false;
    return engine::WrapAngle180(Tps[0]->transform().localRotation()) > 6;
}

// Light blue

ExitSeeder::Rules LightBlueCarGrowSeed::rules() const {
    // With a threshold of 0 the funnel may start as soon as the seeder is past the plot's start,
    // which suits a first drop that needs no spacing.
    Rules r;
    r.movedThreshold = 0;
    r.waitAfterDrop = 0.2f;
    r.velocityOffset = {1, -1};
    r.ownSpeedFlag = false;
    return r;
}

bool LightBlueCarGrowSeed::Gate(float ahead) {
    return ahead >= spacing_;
}

// The distance test is a fallback: past 2 units a drop goes ahead even if the funnel is not down
// or has no tween.
bool LightBlueCarGrowSeed::DispenserOpen(float ahead) const {
    return (Tp && LocalY(Tp.get()) <= -1.95f) || ahead > 2;
}

std::vector<engine::Transform*> LightBlueCarGrowSeed::Exits() const {
    std::vector<engine::Transform*> out;
    for (auto& o : OutPOss)
        if (o) out.push_back(&o->transform());
    return out;
}

void LightBlueCarGrowSeed::ArmsOn() {
    if (Tp) PingPongForward(*Tp);
}

void LightBlueCarGrowSeed::ArmsOff() {
    if (Tp) OnceReverse(*Tp);
}

void LightBlueCarGrowSeed::OnPlotEnd() {
    if (Tp) OnceReverse(*Tp);
}

// Yellow

ExitSeeder::Rules YellowGrowSeedCar::rules() const {
    Rules r;
    r.velocityOffset = {2, 1};
    r.ownSpeedFlag = false;
    return r;
}

bool YellowGrowSeedCar::Gate(float ahead) {
    return engine::Random::Range(0.7f, 1.f) < ahead;
}

bool YellowGrowSeedCar::DispenserOpen(float) const {
    return !Tps.empty() && Tps[0] && LocalY(Tps[0].get()) <= -2.3f;
}

std::vector<engine::Transform*> YellowGrowSeedCar::Exits() const {
    std::vector<engine::Transform*> out;
    for (auto* o : {OutSeed1.get(), OutSeed2.get()})
        if (o) out.push_back(&o->transform());
    return out;
}

// The tweens keep the style they were set up with, unlike the swinging arms of the other members,
// and ArmsOff puts them back at their start at once instead of playing them in reverse.
void YellowGrowSeedCar::ArmsOn() {
    ForEachTween(Tps, [](engine::UITweener& t) { t.PlayForward(); });
}

void YellowGrowSeedCar::ArmsOff() {
    ResetTweens();
}

void YellowGrowSeedCar::ResetTweens() {
    ForEachTween(Tps, DisableAndReset);
}

SoilLand* YellowGrowSeedCar::nowLand() const {
    return NowSoilLand ? NowSoilLand->GetComponent<SoilLand>() : nullptr;
}

// The Growed mark makes OnSoilStay treat this plot as sown from now on, so the disc is driven by
// UpdateSowerOverGrownLand instead of by a run.
void YellowGrowSeedCar::OnPlotEnd() {
    if (auto* land = nowLand()) land->Growed = true;
    ResetTweens();
}

// Only a plot further right replaces the current one, so backing onto an earlier plot keeps the
// current plot and its Growed mark in force.
void YellowGrowSeedCar::OnSoilEnter(engine::GameObject& plot) {
    if (!NowSoilLand || plot.transform().position().x > NowSoilLand->transform().position().x)
        NowSoilLand = &plot;
}

void YellowGrowSeedCar::OnSoilStay(engine::GameObject& plot) {
    auto* land = nowLand();
    if (land && land->Growed)
        UpdateSowerOverGrownLand();
    else
        CarGrowSeed::OnSoilStay(plot);
}

// Leaving a sown plot raises the disc and arms it again for the next pass.
void YellowGrowSeedCar::OnSoilExit(engine::GameObject&) {
    auto* land = nowLand();
    if (land && land->Growed) {
        ResetTweens();
        armed_ = true;
    } else {
        onPlot = false;
    }
}

void YellowGrowSeedCar::UpdateSowerOverGrownLand() {
    auto* land = nowLand();
    // Without a left marker the seeder's own x is used. It can't be greater than itself, so the
    // test below fails and the disc stays up.
    const float left = land && land->LeftTriggerTs ? land->LeftTriggerTs->transform().position().x
                                                   : transform().position().x;
    if (VehicleVelocityX() > 1 && x() > left) {
        // This runs on each stay callback, so armed_ limits the start to one per pass. Slowing to
        // 1 or less, or going back behind the left marker, resets the tweens and arms them again.
        if (armed_) {
            ForEachTween(Tps, [](engine::UITweener& t) { t.PlayForward(); });
            armed_ = false;
        }
    } else {
        ResetTweens();
        armed_ = true;
    }
}

// ---- the seed wheel ----

engine::Routine BlueCarGrowSeed::SowSeeds() {
    RunCount running(runs_);
    bool sound = true;
    // The first drop of a run needs more than 1 unit from the plot's start, later ones more than
    // 0.3.
    float spacing = 1;
    int lastExit = 0, lastPocket = 0;
    BeginRun();
    for (;;) {
        CheckSpeedZone(speedUp);
        bool moved = false;
        if (spacing < x() - lastDropX) {
            moved = true;
            spacing = 0.3f;
        }
        const float vx = VehicleVelocityX();
        if (vx > 0.1f && moved) {
            PlaySowingSoundOnce(sound);
            lastDropX = x();
            // Taken once for the whole sweep, while exit and pocket positions are read afresh
            // after each wait because the wheel keeps turning.
            const float ownY = transform().position().y;
            for (int e = 0; e < static_cast<int>(OutPOss.size()); ++e) {
                for (int p = 0; p < static_cast<int>(GrowPos.size()); ++p) {
                    auto* exit = OutPOss[static_cast<std::size_t>(e)].get();
                    auto* pocket = GrowPos[static_cast<std::size_t>(p)].get();
                    if (!exit || !pocket) continue;
                    const engine::Vec3 at = exit->transform().position();
                    // A pocket meets an exit when their x positions are within DisTance, 0.5 by
                    // default: an exit at 4.0 takes a pocket at 4.4 but not one at 4.6.
                    if (std::abs(at.x - pocket->transform().position().x) > DisTance) continue;
                    if (at.y >= ownY) continue;
                    // The pair that dropped last is passed over, so a pocket lingering at one exit
                    // does not drop there again and again. Once another pair has dropped, it may
                    // do so again.
                    if (e == lastExit && p == lastPocket) continue;
                    engine::Ref<engine::GameObject> seed = DropSeed(at, exit->transform().rotation(), 25);
                    if (seed)
                        if (auto* body = seed->GetComponent<engine::Rigidbody2D>()) {
                            // The first and third pockets throw their seed up and back in
                            // different arcs. Seeds from other pockets keep the velocity of the
                            // template.
                            if (p == 0) body->SetVelocity({-0.5f, 1});
                            if (p == 2) body->SetVelocity({-1, 0.5f});
                        }
                    lastExit = e;
                    lastPocket = p;
                    // Waiting inside the loops lets the seeds of one sweep fall one after another
                    // instead of all together.
                    co_await engine::Seconds{0.05f};
                    if (seed) SetSeedOrder(*seed, 30);
                }
            }
        } else if (vx <= 0.1f) {
            StopSowingSoundOnce(sound);
        }
        co_await engine::NextFixedStep{};
    }
}

void BlueCarGrowSeed::ColorAndDropSeeds() {
    auto* data = FieldData();
    const std::string templ = data ? data->GetGrowSeed() : "";
    const engine::Color colour = TemplateSpriteColour(templ);
    if (!CilunSeedParent) return;
    for (auto* child : CilunSeedParent->transform().children()) {
        auto& g = child->gameObject();
        if (auto* sr = g.GetComponent<engine::SpriteRenderer>()) sr->SetColor(colour);
        if (auto* fade = g.GetComponent<engine::TweenAlpha>()) fade->PlayForward();
        // Reuses a body that is already there, so calling this again does not add a second one.
        // With a gravity scale of 0.5 and no drag the seeds fall at half the usual acceleration.
        auto& body = g.GetOrAddComponent<engine::Rigidbody2D>();
        body.SetMass(0.2f);
        body.SetGravityScale(0.5f);
        body.SetDrag(0);
        body.SetAngularDrag(0);
    }
}
