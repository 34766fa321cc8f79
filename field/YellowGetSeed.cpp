/*
 * Runs the harvest of one plot after another. The triggers set IsIdle and IsEnding, and the crop's
 * routine reads them at each pass: working, it throws a piece and waits for its interval; idle, it
 * polls; idle and ending, it winds down, restores the speed and finishes. The intervals in timer
 * are shared, reset by ripe pieces and lengthened by the routine. SpawnProduce draws on the pool
 * that GetCorn refills after each landing.
 */
#include "field/YellowGetSeed.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CamereaTest.hpp"
#include "field/CarController.hpp"
#include "field/DriverAnimation.hpp"
#include "field/SceneData.hpp"

namespace {

void CheerDriver() {
    if (auto* d = DriverAnimation::_instance.get()) d->BeHappy();
}

}  // namespace

const std::array<YellowGetSeed::Crop, 8>& YellowGetSeed::Crops() {
    // routine, produce, slot, end rate/limit/reset, away limit, stop rate/limit/reset, coast rate
    static const std::array<Crop, 8> crops{{
        {"HarvestCorn", "GetCorn", 0, 12, 0.8f, 0.8f, 0.8f, 8, 0.8f, 0.2f, 2},
        {"HarvestWheat", "GetWheat", 1, 8, 1.0f, 0.1f, 1.0f, 8, 1.0f, 1.0f, 2},
        {"HarvestSoybean", "GetSoybean", 2, 8, 0.8f, 0.1f, 0.8f, 8, 0.8f, 0.8f, 4},
        {"HarvestCarrot", "GetCarrot", 0, 8, 0.8f, 0.2f, 0.8f, 8, 0.8f, 0.8f, 4},
        {"HarvestChili", "GetChili", 2, 8, 0.8f, 0.1f, 0.8f, 6, 0.8f, 0.8f, 2},
        {"HarvestCotton", "GetCotton", 2, 8, 0.8f, 0.1f, 0.8f, 6, 0.8f, 0.8f, 2},
        {"HarvestSunflower", "GetSunflower", 1, 20, 1.0f, 0.1f, 1.0f, 8, 1.0f, 1.0f, 1},
        {"HarvestSaccharum", "GetSaccharum", 0, 20, 0.8f, 0.8f, 0.8f, 8, 0.8f, 0.8f, 4},
    }};
    return crops;
}

const YellowGetSeed::Crop* YellowGetSeed::FindCrop(std::string_view seedName) {
    // The position here is the index into Crops(), so both lists must keep the same order.
    static const char* names[] = {"Corn",  "Wheat",  "Soybean",   "Carrot",
                                  "Chili", "Cotton", "Sunflower", "Saccharum"};
    for (std::size_t i = 0; i < 8; ++i)
        if (seedName == names[i]) return &Crops()[i];
    return nullptr;
}

void YellowGetSeed::Start() {
    if (auto* car = CarController::_instance.get()) {
        // Read before any plot slows the vehicle, since RestoreSpeed writes these values back.
        SavedMaxSpeed = car->MaxSpeed;
        SavedMaxForce = car->MaxForce;
    }
    if (auto* cam = engine::Camera::main()) {
        LandRecord = cam->GetComponent<SceneData>();
        if (auto* boot = cam->GetComponent<CamereaTest>()) LineNumber = boot->LineNUmber;
    }
    if (!LandRecord) LandRecord = engine::GameObject::FindObjectOfType<SceneData>();
    HarvestLoop.Prepare();
}

void YellowGetSeed::OnTriggerEnter2D(engine::Collider2D& other) {
    auto& obj = other.gameObject();
    if (obj.CompareTag("SpwanSoil")) {
        PlotStartX = obj.transform().position().x;
        SlowDown();
        obj.SetActive(false);
        IsIdle = true;
        IsEnding = false;
        StartHarvestForLane();
        CheerDriver();
    }
    if (obj.CompareTag("StopSpwanSoil")) {
        obj.SetActive(false);
        StopHarvestSound();
        IsIdle = true;
        IsEnding = true;
        App::Audio()->Play("tractor_speed_up", false, 1, 1);
        if (LastSoilGround) LastSoilGround->SetActive(false);
        // Only a routine gives the speed back at its end: with none running (a seed of no crop) the
        // vehicle would stay slowed for the rest of the field.
        if (!harvesting()) {
            RestoreSpeed();
            SpeedUpPlayed = true;
        }
    }
    if (obj.CompareTag("OldSeed")) {
        PlayHarvestSound();
        RipeCropX = obj.transform().position().x;
        // All three intervals start afresh whatever the crop, and with both flags cleared an
        // idling routine throws again at its next pass.
        timer = {0.2f, 0.1f, 0.1f};
        IsIdle = false;
        IsEnding = false;
        CheerDriver();
    }
    if (obj.CompareTag("SoilGround")) LastSoilGround = &obj;
}

bool YellowGetSeed::harvesting() const {
    for (const auto& c : Crops())
        if (IsRoutineRunning(c.routine)) return true;
    return false;
}

void YellowGetSeed::StartCrop(const Crop& crop) {
    // The routine runs under the crop's own name, which is what harvesting() looks for.
    StartRoutine(crop.routine, Harvest(crop));
}

void YellowGetSeed::StartHarvestForLane() {
    if (LineNumber < 1 || LineNumber > 4 || !LandRecord) return;
    if (const Crop* crop = FindCrop(LandRecord->GetSeedName(LineNumber))) StartCrop(*crop);
}

void YellowGetSeed::StartHarvestForKind() {
    // The enum value serves directly as the index into Crops(); a value outside the table starts
    // nothing.
    const auto i = static_cast<std::size_t>(seedps);
    if (i < Crops().size()) StartCrop(Crops()[i]);
}

void YellowGetSeed::SlowDown() {
    if (auto* car = CarController::_instance.get()) {
        car->MaxForce = 20;
        car->MaxSpeed = 5;
    }
}

void YellowGetSeed::RestoreSpeed() {
    if (auto* car = CarController::_instance.get()) {
        car->MaxForce = SavedMaxForce;
        car->MaxSpeed = SavedMaxSpeed;
    }
}

void YellowGetSeed::CheckSpeedZone() {
    const float x = transform().position().x;
    // SpeedUpPlayed remembers which side was handled last, so speed and sound change once per
    // crossing. With a plot start at 10, rolling back to 9.9 restores the speed, and reaching 10
    // again slows the vehicle.
    if (x < PlotStartX && !SpeedUpPlayed) {
        RestoreSpeed();
        App::Audio()->PlayOneShot("tractor_speed_up", 1, 1);
        SpeedUpPlayed = true;
    } else if (x >= PlotStartX && SpeedUpPlayed) {
        SpeedUpPlayed = false;
        SlowDown();
    }
}

void YellowGetSeed::PlayHarvestSound() {
    HarvestLoop.Play();
}

void YellowGetSeed::StopHarvestSound() {
    HarvestLoop.Stop();
}

void YellowGetSeed::FixedUpdate() {
    // A ripe piece met after the last routine ended starts the loop with nothing left to stop it.
    if (!harvesting()) StopHarvestSound();
}

void YellowGetSeed::SpawnProduce(const std::string& name, engine::Vec3 scale) {
    // ReturnToPool files pieces under their object name, so this key has to equal the name a
    // copied template carries, or no piece is reused.
    const std::string key = name + "(Clone)";
    engine::GameObject* piece = nullptr;
    auto it = PoolList.find(key);
    // The piece that has waited longest is taken first, and dead entries are dropped on the way.
    while (it != PoolList.end() && !it->second.empty() && !piece) {
        piece = it->second.front().get();  // null when the piece went with its scene
        it->second.erase(it->second.begin());
    }
    if (!piece) {
        const std::string templ = LandRecord ? LandRecord->FindSecondToolGetSeed(name) : "";
        if (templ.empty()) return;
        piece = engine::Templates::Instantiate(templ);
        if (!piece) return;
        ++made_;
    }
    if (PosTs) Pos = PosTs->transform().position();
    piece->transform().SetPosition(Pos);
    if (Ts) piece->transform().SetParent(&Ts->transform(), true);
    // The scale is local, so it is set once the parent is in place.
    piece->transform().SetLocalScale(scale);
    // CornDrop hid the sprite of a reused piece.
    if (auto* sr = piece->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(true);
    if (auto* flight = piece->GetComponent<engine::TweenPosition>()) flight->PlayForward();
    piece->SetActive(true);
    ++spawned_;
}

void YellowGetSeed::ReturnToPool(engine::GameObject& piece) {
    PoolList[piece.name()].push_back(&piece);
    piece.SetActive(false);
}

engine::Routine YellowGetSeed::Harvest(Crop crop) {
    const bool chili = std::string_view(crop.produce) == "GetChili";
    const bool cotton = std::string_view(crop.produce) == "GetCotton";
    const engine::Vec3 scale{1.667f, 1.667f, 0};
    auto spawn = [&] { SpawnProduce(crop.produce, scale); };
    for (;;) {
        CheckSpeedZone();
        // A reference into timer, so a reset by a ripe piece during the wait counts at the next
        // pass.
        float& slot = timer[static_cast<std::size_t>(crop.slot)];
        // The fixed step is added once per pass, however long the last wait was, so the interval
        // grows per piece and not with time.
        const float step = engine::Time::fixedDeltaTime();
        if (IsIdle && IsEnding) {
            // Wheat starting at 0.1 with a step of 0.02 gains 0.16 per pass: pieces come at 0.26,
            // 0.42, 0.58, 0.74 and 0.90, then 1.06 exceeds the limit of 1.0 and the routine ends.
            // If idling already left the interval at its limit, the first pass ends it.
            slot += crop.endRate * step;
            // Chili throws before the limit check, so its last pass still gives a piece.
            if (chili) spawn();
            if (slot > crop.endLimit) {
                RestoreSpeed();
                // Marks the speed as restored, so that CheckSpeedZone slows the vehicle again
                // beyond the next plot start.
                SpeedUpPlayed = true;
                slot = crop.endReset;
                if (chili) engine::Log::Info("sdas");
                co_return;
            }
            if (!chili) spawn();
            co_await engine::Seconds{slot};
            continue;
        }
        if (IsIdle) {
            StopHarvestSound();
            co_await engine::NextFixedStep{};
            continue;
        }
        // Cotton's interval grows at every working pass, even while the vehicle drives on, so it
        // idles unless new ripe pieces keep resetting it.
        if (cotton) {
            slot += 4 * step;
            if (slot >= 0.8f) {
                slot = 0.8f;
                IsIdle = true;
            }
        }
        // With the last ripe piece at 10, the pace holds from 9.5 to 12; outside that stretch the
        // interval grows.
        const float dx = transform().position().x - RipeCropX;
        if (dx > 2 || dx < -0.5f) {
            slot += 5 * step;
            if (slot >= crop.awayLimit) {
                slot = crop.awayLimit;
                IsIdle = true;
            }
        }
        // A missing vehicle counts as standing. This growth comes on top of that for distance, and
        // states not named below add nothing.
        const CarState state = CarController::_instance ? CarController::_instance->carstate : CarState::Idel;
        if (state == CarState::DrafCar || state == CarState::Idel || state == CarState::LeftMove) {
            slot += crop.stopRate * step;
            // Standing corn with a step of 0.02 goes from 0.2 through 0.36, 0.52 and 0.68 to 0.84,
            // which passes 0.8: the interval returns to 0.2 and the harvester idles.
            if (slot >= crop.stopLimit) {
                slot = crop.stopReset;
                IsIdle = true;
            }
        } else if (state == CarState::Normal) {
            slot += crop.coastRate * step;
            if (slot >= 0.8f) {
                slot = 0.8f;
                IsIdle = true;
            }
        }
        // The pass that sets IsIdle still throws its piece.
        spawn();
        co_await engine::Seconds{slot};
    }
}

void GetCorn::Awake() {
    AddHook("CornDrop", [this] { CornDrop(); });
    AddHook("BeCanSee", [this] { BeCanSee(); });
}

void GetCorn::CornDrop() {
    // Only the sprite is hidden; the object stays active until BeCanSee hands it back.
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
    if (CornPs && CornPs->isStopped()) CornPs->Play();
    Invoke("BeCanSee", 0.7f);
}

void GetCorn::BeCanSee() {
    // Rewound before pooling, so that PlayForward in SpawnProduce flies the whole path again.
    if (auto* flight = GetComponent<engine::TweenPosition>()) flight->ResetToBeginning();
    if (auto* harvester = engine::GameObject::FindObjectOfType<YellowGetSeed>())
        harvester->ReturnToPool(gameObject());
}
