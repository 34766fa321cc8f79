/*
 * Turns contacts with the field's trigger objects into an emission rate, a sound and a vehicle
 * speed. Start saves the normal speed and picks the particles; touching "SpwanSoil" starts the
 * Harvest routine, whose passes update sound, speed and rate. The trigger handlers steer that
 * routine through shared fields: RipeCropX and OnRipeCrop from the crop, PlotStartX from the plot
 * start, IsStopping from the plot end. Once the rate has drained the routine ends, and FixedUpdate
 * keeps stream and sound off while none runs.
 */
#include "field/GetSeed.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "field/CamereaTest.hpp"
#include "field/CarController.hpp"
#include "field/DriverAnimation.hpp"
#include "field/SceneData.hpp"
#include "field/SeedBeget.hpp"

namespace {

void CheerDriver() {
    if (auto* d = DriverAnimation::_instance.get()) d->BeHappy();
}

bool StandingOrBacking(CarState s) {
    return s == CarState::DrafCar || s == CarState::Idel || s == CarState::LeftMove;
}

}  // namespace

const std::vector<GetSeed::Crop>& GetSeed::Crops() {
    static const std::vector<Crop> crops{
        {"Corn", 3, 6, 3, 6, 0.5f},         {"Wheat", 10, 12, 6, 20, 0.5f},  {"Soybean", 3, 6, 3, 11, 0.5f},
        {"Carrot", 3, 6, 1, 9, 0.1f},       {"Chili", 4, 6, 3, 11, 0.5f},    {"Cotton", 4, 6, 3, 7, 0.5f},
        {"Sunflower", 10, 12, 6, 20, 0.5f}, {"Saccharum", 5, 6, 5, 6, 0.5f},
    };
    return crops;
}

const GetSeed::Crop* GetSeed::FindCrop(std::string_view seedName) {
    for (const auto& c : Crops())
        if (seedName == c.name) return &c;
    return nullptr;
}

void GetSeed::Start() {
    // Read before any SlowDown, because RestoreSpeed writes these values back to the vehicle.
    if (auto* car = CarController::_instance.get()) {
        SavedMaxSpeed = car->MaxSpeed;
        SavedMaxForce = car->MaxForce;
    }
    // With no crop piece in the scene the default of 10 stays.
    if (auto* first = engine::GameObject::FindObjectOfType<SeedBeget>())
        MaxEmission = static_cast<float>(first->speed);
    HarvestLoop.Prepare();
    if (auto* cam = engine::Camera::main()) {
        if (auto* boot = cam->GetComponent<CamereaTest>()) LineNumber = boot->LineNUmber;
        LandRecord = cam->GetComponent<SceneData>();
    }
    if (!LandRecord) LandRecord = engine::GameObject::FindObjectOfType<SceneData>();
    PickCropParticles();
}

void GetSeed::PickCropParticles() {
    if (LineNumber < 1 || LineNumber > 4 || !LandRecord) return;
    const std::string seed = LandRecord->GetSeedName(LineNumber);
    // The object's name only has to contain the seed name, so "CornPs" matches "Corn"; with
    // several matches the last one wins.
    for (auto& ps : PsList)
        if (ps && !seed.empty() && ps->gameObject().name().find(seed) != std::string::npos) CropPs = ps;
    if (!CropPs)
        engine::Log::Warning("GetSeed: no crop particles for \"" + seed + "\" on field " +
                             std::to_string(LineNumber));
}

float GetSeed::rate() const {
    return CropPs ? CropPs->rateOverTime : spareRate_;
}

void GetSeed::SetRate(float r) {
    if (CropPs)
        CropPs->rateOverTime = r;
    else
        spareRate_ = r;
}

// Finds a running routine by its name, so this must build the same "Start" + crop name as
// StartHarvestForLane.
bool GetSeed::harvesting() const {
    for (const auto& c : Crops())
        if (IsRoutineRunning(std::string("Start") + c.name)) return true;
    return false;
}

void GetSeed::OnTriggerEnter2D(engine::Collider2D& other) {
    auto& obj = other.gameObject();
    if (obj.CompareTag("SpwanSoil")) {
        SlowDown();
        PlotStartX = obj.transform().position().x;
        obj.SetActive(false);
        StartHarvestForLane();
        CheerDriver();
    }
    if (obj.CompareTag("StopSpwanSoil")) {
        obj.SetActive(false);
        RestoreSpeed();
        App::Audio()->Play("tractor_speed_up", false, 1, 1);
        IsStopping = true;
        if (LastSoilGround) LastSoilGround->SetActive(false);
        SpeedUpPlayed = true;
        CheerDriver();
    }
    if (obj.CompareTag("OldSeed")) {
        OnRipeCrop = true;
        RipeCropX = obj.transform().position().x;
        // Only raises: a stream already above MaxEmission, as Wheat with its cap of 20 can be, is
        // not cut back.
        if (rate() < MaxEmission) SetRate(MaxEmission);
    }
    if (obj.CompareTag("SoilGround")) LastSoilGround = &obj;
}

void GetSeed::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("SoilGround")) return;
    StopHarvestSound();
    OnRipeCrop = false;
}

void GetSeed::StartHarvestForLane() {
    if (LineNumber >= 1 && LineNumber <= 4 && LandRecord) {
        const std::string seed = LandRecord->GetSeedName(LineNumber);
        if (const Crop* crop = FindCrop(seed))
            StartRoutine(std::string("Start") + crop->name, Harvest(*crop));
    }
    engine::Log::Info("start" + (LandRecord ? LandRecord->GetScene1LandName() : std::string()));
}

void GetSeed::SlowDown() {
    // CanSlowDown is false while the vehicle is held at harvest speed, so repeated calls change
    // nothing.
    if (!CanSlowDown) return;
    if (auto* car = CarController::_instance.get()) {
        car->MaxForce = 15;
        car->MaxSpeed = 4;
    }
    CanSlowDown = false;
}

void GetSeed::RestoreSpeed() {
    if (CanSlowDown) return;
    if (auto* car = CarController::_instance.get()) {
        car->MaxForce = SavedMaxForce;
        car->MaxSpeed = SavedMaxSpeed;
    }
    CanSlowDown = true;
}

// Behind the plot start or past the plot end the vehicle gets its own speed back; in between it is
// held. SpeedUpPlayed is cleared inside the plot, so backing out over the start sounds once each
// time.
void GetSeed::CheckSpeedZone() {
    if (transform().position().x < PlotStartX) {
        RestoreSpeed();
        if (!IsStopping && !SpeedUpPlayed) {
            App::Audio()->PlayOneShot("tractor_speed_up", 1, 1);
            SpeedUpPlayed = true;
        }
    } else if (IsStopping) {
        RestoreSpeed();
    } else {
        SpeedUpPlayed = false;
        SlowDown();
    }
}

void GetSeed::PlayHarvestSound() {
    HarvestLoop.Play();
}

void GetSeed::StopHarvestSound() {
    HarvestLoop.Stop();
}

void GetSeed::UpdateHarvestSound() {
    // With MaxEmission 10 the loop needs a rate above 2.
    if (rate() > MaxEmission / 5 && OnRipeCrop)
        PlayHarvestSound();
    else
        StopHarvestSound();
}

void GetSeed::FixedUpdate() {
    // A ripe piece met after the last routine ended (backing over the crop past the plot end) must not
    // leave the stream and the loop running for good.
    if (harvesting()) return;
    StopHarvestSound();
    if (rate() > 0) SetRate(0);
}

engine::Routine GetSeed::Harvest(Crop crop) {
    bool held = false;
    if (CropPs && CropPs->isStopped()) CropPs->Play();
    for (;;) {
        UpdateHarvestSound();
        CheckSpeedZone();
        // With a physics step of 0.02 s k is 0.1; a Corn stream then climbs by 0.5 a pass and
        // drains by 0.3.
        const float k = StepScale * engine::Time::fixedDeltaTime();
        float r = rate();
        if (IsStopping) {
            // The clamp lets a strong stream drain from MaxEmission: Wheat at 20 with MaxEmission
            // 10 and k 0.1 goes to 9 in the first pass.
            r = std::min(r, MaxEmission) - crop.endFall * k;
            if (r <= 0) {
                SetRate(0);
                // Cleared so that the next plot's routine does not begin by draining.
                IsStopping = false;
                co_return;
            }
            SetRate(r);
        } else {
            const float dx = transform().position().x - RipeCropX;
            // For Carrot the crop counts as left once the vehicle is more than 2 past the piece or
            // more than 0.1 short of it.
            const bool away = dx > 2 || dx < -crop.behindLimit;
            if (away) {
                r = std::max(0.f, r - 8 * k);
                held = true;
            } else {
                // A stream at zero does not climb by itself; it takes a new "OldSeed" contact to
                // lift it.
                held = r <= 0;
            }
            auto* car = CarController::_instance.get();
            if (car && StandingOrBacking(car->carstate)) {
                // Comes on top of the fall for leaving the crop: Corn at 5 with k 0.1 and
                // MaxEmission 10, away and standing, goes to 4.2 and then 3.9.
                r = std::max(0.f, r - (r > MaxEmission ? crop.idleFallHigh : crop.idleFallLow) * k);
                held = true;
            } else if (!held) {
                // The cap also cuts: Corn kicked up to 10 drops to 6 on its next climbing pass.
                r = std::min(r + 5 * k, crop.cap);
            }
            SetRate(r);
        }
        co_await engine::Seconds{StepScale * 0.02f};
    }
}
