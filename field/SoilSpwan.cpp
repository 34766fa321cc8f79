/*
 * Lays a ploughed strip behind the tool vehicle and keeps its caps, dust, sprite, blades and sound
 * in step. StartCommon saves the vehicle's caps; the start trigger then leads to BeginStrip,
 * directly or through an animation event, and its routine SpwanSoil runs on each fixed step until
 * the end trigger stops it. The routine asks PieceFor what to lay and rules() for its thresholds,
 * so subclasses change pieces and limits without touching the loop. It measures distance from two
 * marks: go for normal pieces and lastX_ for pieces laid while braking or idling.
 */
#include "field/SoilSpwan.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CarController.hpp"
#include "field/DriverAnimation.hpp"
#include "field/SceneData.hpp"
#include "field/SoilLand.hpp"
#include "field/SpeedZone.hpp"

namespace {

SceneData* FieldData() {
    return engine::GameObject::FindObjectOfType<SceneData>();
}

void CheerDriver() {
    if (auto* d = DriverAnimation::_instance.get()) d->BeHappy();
}

}  // namespace

void SoilSpwan::StartCommon() {
    if (!SoilParent) SoilParent = engine::GameObject::Find("SoilParent");
    if (auto* car = CarController::_instance.get()) {
        MaxSpeed = car->MaxSpeed;
        MaxForce = car->MaxForce;
    }
    if (!LandPs) LandPs = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    lastX_ = transform().position().x - 1;
    LidiAd = App::Audio()->Play("tractor-plowing_loop", true, 1, 1);
    if (LidiAd) LidiAd->Stop();
}

void SoilSpwan::Start() {
    StartCommon();
    if (auto* data = FieldData()) soilTemplate_ = data->FindSoil(Name2);
    if (!AnRender) AnRender = GetComponent<engine::SpriteRenderer>();
}

engine::Animator* SoilSpwan::animator() const {
    return GetComponent<engine::Animator>();
}

SoilSpwan::Piece SoilSpwan::PieceFor(Slot slot) {
    Piece p{soilTemplate_, TemplateObjectName(soilTemplate_)};
    if (slot == Slot::Border) p.name.clear();
    return p;
}

bool SoilSpwan::BorderCondition(float, float) const {
    auto* sr = ploughSprite();
    return sr && sr->enabled();
}

// Returns null for an empty template name or a failed instantiation, and callers may store that in
// go: SpwanSoil then treats the last piece as very far behind and tries again on the next step
// that allows a normal piece.
engine::GameObject* SoilSpwan::Lay(const Piece& piece) {
    if (piece.templateName.empty()) return nullptr;
    auto& tr = transform();
    engine::Vec3 at = tr.position() + engine::Vec3(piece.offset, 0);
    auto* obj =
        engine::Templates::Instantiate(piece.templateName, at, piece.ploughRotation ? tr.rotation() : 0.f);
    if (!obj) return nullptr;
    if (!piece.name.empty()) obj->SetName(piece.name);
    if (piece.underSoilParent && SoilParent) obj->transform().SetParent(&SoilParent->transform(), true);
    return obj;
}

void SoilSpwan::ShowSprite(bool on) {
    if (auto* sr = ploughSprite()) sr->SetEnabled(on);
}

void SoilSpwan::PlayDust() {
    if (LandPs && !LandPs->isPlaying()) LandPs->Play();
}

void SoilSpwan::StopDust() {
    if (LandPs && LandPs->isPlaying()) LandPs->Stop();
}

void SoilSpwan::SlowDown() {
    speedzone::SetCaps(4, 25);
}

void SoilSpwan::RestoreSpeed() {
    speedzone::SetCaps(MaxSpeed, MaxForce);
}

void SoilSpwan::CheckSpeedZone(bool& flag) {
    speedzone::Check(
        transform().position().x, LeftSpwanSpoilXpos, flag, [this] { RestoreSpeed(); },
        [this] { SlowDown(); });
}

void SoilSpwan::SetBladesDown(bool down) {
    for (auto& t : GouTs)
        if (t) {
            if (down)
                t->PlayForward();
            else
                t->PlayReverse();
        }
}

// PlayLidiAu is a latch: OnTriggerStay2D calls this repeatedly, but the loop starts once and does
// not restart from here until StopPloughSound arms it again.
void SoilSpwan::PlayPloughSound() {
    if (!PlayLidiAu) return;
    if (LidiAd) LidiAd->Play();
    PlayLidiAu = false;
}

void SoilSpwan::StopPloughSound() {
    if (LidiAd) LidiAd->Stop();
    PlayLidiAu = true;
}

// The first piece is stored in go before the routine starts, so the first normal piece is measured
// from it instead of being due at once.
void SoilSpwan::BeginStrip() {
    go = Lay(PieceFor(Slot::First));
    SlowDown();
    // A start trigger re-armed by the field must not start a second laying loop.
    StopRoutine("SpwanSoil");
    StartRoutine("SpwanSoil", SpwanSoil());
}

void SoilSpwan::OnTriggerEnter2D(engine::Collider2D& other) {
    auto& obj = other.gameObject();
    const Rules r = rules();
    if (obj.CompareTag("SpwanSoil")) {
        LeftSpwanSpoilXpos = obj.transform().position().x;
        obj.SetActive(false);
        ShowSprite(true);
        PlayDust();
        if (r.animatedStart) {
            if (auto* a = animator()) a->Play("Lidi");
            CheerDriver();
        } else {
            BeginStrip();
            CheerDriver();
        }
    }
    if (obj.CompareTag("StopSpwanSoil") && !_IsOut) {
        _IsOut = true;
        if (NowSoilLand)
            if (auto* land = NowSoilLand->GetComponent<SoilLand>()) land->farming = true;
        Lay(PieceFor(Slot::End));
        StopDust();
        ShowSprite(false);
        RestoreSpeed();
        App::Audio()->Play("tractor_speed_up", false, 1, 1);
        // Needed for the restored caps to last: a running routine would write the work caps again
        // on its next step at or right of the start.
        StopRoutine("SpwanSoil");
        obj.SetActive(false);
        _IsOut = false;
        CheerDriver();
        // PlayLidiAu is left as it is, so a loop begun by PlayPloughSound stays silent in the stay
        // handler until StopPloughSound has run, for example when the speed falls to 1.
        if (r.stopsLoopAtEnd && LidiAd) LidiAd->Stop();
    }
    if (obj.CompareTag("SoilGround")) {
        NowSoilLand = &obj;
        if (r.loopOnSoilGround && LidiAd) LidiAd->Play();
    }
}

void SoilSpwan::OnTriggerStay2D(engine::Collider2D& other) {
    auto& obj = other.gameObject();
    if (!obj.CompareTag("SoilGround")) return;
    SetBladesDown(true);
    auto* car = CarController::_instance.get();
    auto* land = obj.GetComponent<SoilLand>();
    float leftEdge = land && land->LeftTriggerTs ? land->LeftTriggerTs->transform().position().x : 0.f;
    if (car && car->BodyVelocityX() > 1 && transform().position().x > leftEdge) {
        PlayPloughSound();
        if (land && land->farming && LandPs && !LandPs->isPlaying()) LandPs->Play();
    } else {
        StopDust();
        StopPloughSound();
    }
}

void SoilSpwan::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("SoilGround")) return;
    StopPloughSound();
    StopDust();
    SetBladesDown(false);
}

engine::Routine SoilSpwan::SpwanSoil() {
    // True at first, so a strip begun while the plough is still left of the start's x plays no
    // speed-up sound; the first step at or past the start clears it.
    bool speedZone = true;
    engine::Ref<engine::GameObject> brakingPiece;
    reverse_ = 0;
    const Rules r = rules();
    for (;;) {
        CheckSpeedZone(speedZone);
        auto* car = CarController::_instance.get();
        if (!car) {
            co_await engine::NextFixedStep{};
            continue;
        }
        const float x = transform().position().x;
        const float v = car->BodyVelocityX();
        const CarState state = car->carstate;
        const bool braking = state == CarState::DrafCar && !IsDrag && x > LeftSpwanSpoilXpos;
        const bool idling = r.idleCase && state == CarState::Idel && !IsDrag && x > LeftSpwanSpoilXpos;
        if (braking || idling) {
            if (v > 0.05f) {
                // Normal pieces do not move lastX_, so after a longer drive the first braking step
                // lays a piece at once; the following ones come SpwanDis apart.
                if (x - lastX_ >= SpwanDis)
                    if (auto* p = Lay(PieceFor(Slot::BrakingForward))) {
                        brakingPiece = p;
                        lastX_ = p->transform().position().x;
                    }
            } else {
                // The stop piece counts in reverse_, so backing away from here lays no reverse
                // piece on top of it. IsDrag, set below, then closes this branch, so a standing
                // vehicle gets a single stop piece.
                if (x - lastX_ >= 0)
                    if (auto* p = Lay(PieceFor(idling ? Slot::IdleStop : Slot::BrakingStop))) {
                        brakingPiece = p;
                        lastX_ = p->transform().position().x;
                        ++reverse_;
                    }
                ShowSprite(false);
                IsDrag = true;
                StopDust();
            }
        } else if (state != CarState::DrafCar && x > LeftSpwanSpoilXpos) {
            if (!r.idleCase && state == CarState::Idel) StopDust();
            if (IsDrag && brakingPiece && SoilParent)
                brakingPiece->transform().SetParent(&SoilParent->transform(), true);
            const float goX = go ? go->transform().position().x : -1e9f;
            if (v > r.forwardThreshold) {
                PlayDust();
                // After a stop, lastX_ is where the stop piece lies, so the plough stays lifted
                // until it is driven past that point again. Stopped at 12 and backed to 10, it
                // lays nothing on the way from 10 to 12.
                const float ahead = x - lastX_;
                if (r.lastXInclusive ? ahead >= 0 : ahead > 0) {
                    IsLandLeftBorder = true;
                    IsDrag = false;
                    reverse_ = 0;
                    // The tolerance is negative, so the sprite returns slightly before the last
                    // piece: with go at 12 and -0.02 it shows from 11.98, with -0.5 from 11.5.
                    if (x - goX >= r.gapTolerance) ShowSprite(true);
                }
            } else {
                if (v < r.reverseThreshold) {
                    // One reverse piece closes the strip; further backing lays no more until
                    // forward travel past lastX_ clears the count.
                    if (reverse_ < 1) {
                        go = Lay(PieceFor(Slot::Reverse));
                        ++reverse_;
                    }
                    ShowSprite(false);
                }
                StopDust();
            }
            const float lastGoX = go ? go->transform().position().x : -1e9f;
            // With SpwanDis 1 and go at 10, the next piece is due at the first step where x
            // reaches 11.
            if (x - lastGoX >= SpwanDis && !IsDrag) {
                PlayDust();
                go = Lay(PieceFor(Slot::Normal));
            }
        } else {
            // Reached left of the start, or inside the strip when the plough is lifted and the
            // state is DrafCar. IsLandLeftBorder allows one border piece, then waits for forward
            // driving to arm it again.
            if (IsLandLeftBorder && BorderCondition(x, v)) {
                auto* p = Lay(PieceFor(Slot::Border));
                if (r.borderPieceKept) go = p;
                IsLandLeftBorder = false;
            }
            StopDust();
            if (v < 0 && BorderHidesSprite(x)) ShowSprite(false);
        }
        co_await engine::NextFixedStep{};
    }
}

void OrangeSoliSpwan::Start() {
    // The sequence member takes no fresh-soil sprite into AnRender; it addresses its own renderer.
    StartCommon();
    lastIndex_ = static_cast<int>(SoilNames.size()) - 1;
    SoilNamesGm.clear();
    auto* data = FieldData();
    // An entry is pushed even when there is no SceneData, so both lists keep the same length and
    // Entry can use one index for both.
    for (const auto& name : SoilNames)
        SoilNamesGm.push_back(data ? data->FindSoil(name) : "");
}

engine::SpriteRenderer* OrangeSoliSpwan::ploughSprite() const {
    return GetComponent<engine::SpriteRenderer>();
}

SoilSpwan::Rules OrangeSoliSpwan::rules() const {
    Rules r;
    r.gapTolerance = -0.5f;
    r.idleCase = true;
    r.stopsLoopAtEnd = true;
    r.loopOnSoilGround = true;
    return r;
}

SoilSpwan::Piece OrangeSoliSpwan::Entry(int i, bool named) const {
    Piece p;
    if (i < 0 || i >= static_cast<int>(SoilNamesGm.size())) return p;
    p.templateName = SoilNamesGm[static_cast<std::size_t>(i)];
    if (named) p.name = SoilNames[static_cast<std::size_t>(i)];
    return p;
}

SoilSpwan::Piece OrangeSoliSpwan::PieceFor(Slot slot) {
    switch (slot) {
        case Slot::First:
            index_ = 1;
            return Entry(0, true);
        case Slot::Normal: {
            Piece p = Entry(index_, true);
            // First here is the member field, not Slot::First. With four names and First at 1, the
            // entries laid are 0, then 1, 2, 3, 1, 2, 3 and so on.
            if (++index_ > lastIndex_) index_ = First;
            return p;
        }
        case Slot::Border: {
            Piece p = Entry(lastIndex_, false);
            p.underSoilParent = false;
            return p;
        }
        default:
            return Entry(lastIndex_, true);
    }
}

// Position decides here, not the sprite: the loop also asks while the plough stands lifted inside
// the strip, where no border piece belongs.
bool OrangeSoliSpwan::BorderCondition(float x, float) const {
    return x <= LeftSpwanSpoilXpos;
}

void GreenSoilSpwan::Awake() {
    AddHook("AnimationStarSpwan", [this] { AnimationStarSpwan(); });
}

SoilSpwan::Rules GreenSoilSpwan::rules() const {
    Rules r;
    r.forwardThreshold = 0.1f;
    r.lastXInclusive = true;
    r.gapTolerance = -0.01f;
    r.reverseThreshold = -0.1f;
    r.idleCase = true;
    r.borderPieceKept = false;
    r.loopOnSoilGround = true;
    r.animatedStart = true;
    return r;
}

// Unlike the parent's cycle, positions have fixed roles here: with three names, entry 0 opens the
// strip, 2 is repeated along it and 1 closes it at stops, reversals, the end and the border.
SoilSpwan::Piece GreenSoilSpwan::PieceFor(Slot slot) {
    Piece p;
    switch (slot) {
        case Slot::First:
            p = Entry(0, false);
            p.offset = {0, -YDIs};
            return p;
        case Slot::Normal:
            p = Entry(lastIndex_, true);
            // The piece lies 0.1 behind the plough and its own x becomes the mark, so with
            // SpwanDis 1 the next one is due after 0.9 units of travel.
            p.offset = {-0.1f, -YDIs};
            return p;
        case Slot::BrakingForward:
            return Entry(lastIndex_, true);
        case Slot::End:
            return Entry(lastIndex_ - 1, true);
        case Slot::BrakingStop:
        case Slot::IdleStop:
        case Slot::Reverse:
            p = Entry(lastIndex_ - 1, true);
            p.ploughRotation = true;
            return p;
        case Slot::Border:
            p = Entry(lastIndex_ - 1, false);
            p.underSoilParent = false;
            return p;
    }
    return p;
}

// Requires moving left with the sprite showing, so driving in over the start lays no border piece.
bool GreenSoilSpwan::BorderCondition(float x, float v) const {
    auto* sr = ploughSprite();
    return x <= LeftSpwanSpoilXpos && sr && sr->enabled() && v < 0;
}

void GreenSoilSpwan::AnimationStarSpwan() {
    BeginStrip();
}

void BlueSoliSpwan::Awake() {
    AddHook("AnimationSpwan", [this] { AnimationSpwan(); });
}

void BlueSoliSpwan::Start() {
    SoilSpwan::Start();
    if (auto* data = FieldData()) {
        normal_ = data->FindSoil(Normal);
        end_ = data->FindSoil(End);
    }
}

SoilSpwan::Rules BlueSoliSpwan::rules() const {
    Rules r;
    r.lastXInclusive = true;
    r.idleCase = true;
    r.stopsLoopAtEnd = true;
    r.animatedStart = true;
    return r;
}

// Pieces laid while driving and the reverse piece are lowered by Ydis. A stop while braking keeps
// zero rotation, whereas a stop while idling takes the plough's rotation.
SoilSpwan::Piece BlueSoliSpwan::PieceFor(Slot slot) {
    Piece normal{normal_, Normal};
    Piece end{end_, End};
    switch (slot) {
        case Slot::First:
        case Slot::Normal:
            normal.offset = {0, -Ydis};
            return normal;
        case Slot::BrakingForward:
            return normal;
        case Slot::End:
        case Slot::BrakingStop:
            return end;
        case Slot::IdleStop:
            end.ploughRotation = true;
            return end;
        case Slot::Reverse:
            end.offset = {0, -Ydis};
            end.ploughRotation = true;
            return end;
        case Slot::Border:
            end.name.clear();
            end.ploughRotation = true;
            end.underSoilParent = false;
            return end;
    }
    return normal;
}

bool BlueSoliSpwan::BorderCondition(float x, float v) const {
    auto* sr = ploughSprite();
    return x <= LeftSpwanSpoilXpos && sr && sr->enabled() && v < 0;
}

void BlueSoliSpwan::AnimationSpwan() {
    BeginStrip();
}
