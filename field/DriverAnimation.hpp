#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "field/DriveType.hpp"

namespace engine {
class Animator;
class AudioSource;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

// The child at the wheel. A small state machine run at each physics step drives the animator: it
// drives while the vehicle moves, idles when it stands, then waves or naps; other field objects make
// it cheer (BeHappy) or start (BeScared), each at most once per 4 s.
class DriverAnimation : public engine::Component {
public:
    static inline engine::Ref<DriverAnimation> _instance;

    // Sits in the tool vehicle (else in the plane).
    bool IsCarDriver = true;
    bool IscanHappy = true;
    bool IscanScare = true;
    // The trigger "Happy" / "Scare" still has to be sent.
    bool Happy = false;
    bool Scare = false;
    // The seat, drawn one order above the driver.
    engine::Ref<engine::SpriteRenderer> YiziSp;
    float maxIdleTime = 6;
    float minIdleTime = 4;
    DriveType Drivetype = DriveType::Idle;
    // The plane's body, read when not IsCarDriver.
    engine::Ref<engine::Rigidbody2D> PlaneBody;

    void BeHappy();
    void BeScared();

    // Animation-event hooks.
    void DriveOrderChange();
    void DriverChangeOver();
    void PlayHappyAudio();
    void PlayScareAduio();
    void PlaySayHiAudio();
    void HitHand();

    float idleDuration() const { return idleDuration_; }
    bool snoring() const;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    bool VehicleMoves() const;
    void SetBool(const char* name, bool on);
    void NewIdleDuration();
    void StopSnore();
    void SetOrders(int driver, int seat);

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::AudioSource> snore_;
    float happyCool_ = 0, scareCool_ = 0;
    float idleDuration_ = 5;
    float timer_ = 0;
    bool stateSet_ = false;  // the current state's animator bool or trigger has been sent
    std::array<const char*, 2> scareSounds_{"a01", "a02"};
    std::array<const char*, 4> happySounds_{"m_aha_1", "m_aha_2", "m_aha_3", "m_aha_4"};
    std::array<const char*, 3> waveSounds_{"aou_1", "aou_2", "aou_3"};
    std::array<const char*, 2> handSounds_{"hit_1", "hit_2"};
};
