#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
class TweenRotation;
}  // namespace engine

// The plough attachments. A plough rides on the tool vehicle and, between the field's start trigger
// ("SpwanSoil") and end trigger ("StopSpwanSoil"), lays a strip of soil pieces, one per unit of travel,
// under "SoilParent". While it works it caps the vehicle's speed and force, lowers its blades, throws
// dust and plays the plough loop. The members differ only in which piece they lay when (see Piece and
// Rules); the laying routine is shared and is always started and stopped by the name "SpwanSoil".
class SoilSpwan : public engine::Component {
public:
    // Name of the soil template, looked up in the scene's SceneData.
    std::string Name2;
    engine::Ref<engine::GameObject> SoilParent;
    // True only while the end trigger is being handled.
    bool _IsOut = false;
    // The piece laid last on the normal path.
    engine::Ref<engine::GameObject> go;
    // The vehicle's caps as they were when the plough started (written back when ploughing stops).
    float MaxSpeed = 0;
    float MaxForce = 0;
    // The plough is lifted (the vehicle stopped while braking or idling inside the strip).
    bool IsDrag = false;
    // Blade rotations: forward on the land, reverse off it.
    std::vector<engine::Ref<engine::TweenRotation>> GouTs;
    engine::Ref<engine::ParticleSystem> LandPs;
    // The land plot ("SoilGround") last entered.
    engine::Ref<engine::GameObject> NowSoilLand;
    // Spacing between pieces along x, world units.
    float SpwanDis = 1;
    // The fresh-soil sprite under the plough, shown while laying.
    engine::Ref<engine::SpriteRenderer> AnRender;
    // Left bound of the strip: x of the start trigger when entered.
    float LeftSpwanSpoilXpos = 0;
    // Armed while the plough drives right inside the strip; one piece is laid when it comes back over
    // the start.
    bool IsLandLeftBorder = true;
    engine::Ref<engine::AudioSource> LidiAd;
    bool PlayLidiAu = true;

    engine::Routine SpwanSoil();
    void SlowDown();
    void RestoreSpeed();
    void CheckSpeedZone(bool& flag);
    void SetBladesDown(bool down);
    void PlayPloughSound();
    void StopPloughSound();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // X of the last piece laid on the braking path.
    float lastPieceX() const { return lastX_; }
    int reverseCount() const { return reverse_; }

protected:
    // Which piece, where and how it is named.
    struct Piece {
        std::string templateName;
        std::string name;  // object name; empty keeps the instantiated name
        engine::Vec2 offset{};
        bool ploughRotation = false;
        bool underSoilParent = true;
    };
    enum class Slot { First, Normal, End, BrakingForward, BrakingStop, IdleStop, Reverse, Border };
    // How a member's laying loop differs.
    struct Rules {
        float forwardThreshold = 0.5f;
        bool lastXInclusive = false;  // x - last x >= 0 (else > 0)
        float gapTolerance = -0.02f;
        float reverseThreshold = -0.5f;
        bool idleCase = false;
        bool borderPieceKept = true;  // the border piece becomes `go`
        bool stopsLoopAtEnd = false;
        bool loopOnSoilGround = false;
        bool animatedStart = false;  // the first piece comes from the "Lidi" animation's event
    };

    void Start() override;
    virtual Piece PieceFor(Slot slot);
    virtual Rules rules() const { return {}; }
    // Whether the border piece is laid when the plough comes back over the start.
    virtual bool BorderCondition(float x, float v) const;
    // Whether backing over the start hides the plough's sprite (given v < 0).
    virtual bool BorderHidesSprite(float) const { return true; }
    // The sprite under the plough (members that address their own renderer return it here).
    virtual engine::SpriteRenderer* ploughSprite() const { return AnRender.get(); }
    // Shared start: caps, dust, "SoilParent", the plough loop.
    void StartCommon();
    // Lays the first piece, lowers the caps and starts the laying routine.
    void BeginStrip();
    engine::GameObject* Lay(const Piece& piece);
    engine::Animator* animator() const;

private:
    void ShowSprite(bool on);
    void PlayDust();
    void StopDust();
    float lastX_ = 0;
    int reverse_ = 0;
    std::string soilTemplate_;
};

// A named sequence of soil templates: after the first entry it lays entries 1, 2, ... and, past the
// last one, starts again at First.
class OrangeSoliSpwan : public SoilSpwan {
public:
    std::vector<std::string> SoilNames;
    int First = 1;
    // The soil templates of SoilNames, in order (found at start).
    std::vector<std::string> SoilNamesGm;

    int sequenceIndex() const { return index_; }

protected:
    void Start() override;
    Piece PieceFor(Slot slot) override;
    Rules rules() const override;
    bool BorderCondition(float x, float v) const override;
    engine::SpriteRenderer* ploughSprite() const override;
    Piece Entry(int i, bool named) const;
    int lastIndex_ = 0;
    int index_ = 1;
};

// Started by the plough's "Lidi" animation; lays its pieces a little below the plough.
class GreenSoilSpwan : public OrangeSoliSpwan {
public:
    float YDIs = 0.28f;
    // The "Lidi" animation's event: lays the first piece and starts the strip.
    void AnimationStarSpwan();

protected:
    void Awake() override;
    Piece PieceFor(Slot slot) override;
    Rules rules() const override;
    bool BorderCondition(float x, float v) const override;
    bool BorderHidesSprite(float x) const override { return x <= LeftSpwanSpoilXpos; }
    engine::SpriteRenderer* ploughSprite() const override { return AnRender.get(); }
};

// Two templates: Normal along the strip and End where it stops; started by the "Lidi" animation.
class BlueSoliSpwan : public SoilSpwan {
public:
    std::string Normal;
    std::string End;
    float Ydis = 0;
    // The "Lidi" animation's event: lays the first piece and starts the strip.
    void AnimationSpwan();

protected:
    void Awake() override;
    void Start() override;
    Piece PieceFor(Slot slot) override;
    Rules rules() const override;
    bool BorderCondition(float x, float v) const override;

private:
    std::string normal_, end_;
};
