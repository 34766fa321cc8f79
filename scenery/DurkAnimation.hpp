#pragma once
#include <vector>

#include "engine/core/Math.hpp"
#include "scenery/SceneryCreature.hpp"

enum class DuckState {
    Swming = 0,
    WaterFly = 1,
    WalkFly = 2,
    DownLoad = 3,
    DownFoot = 4,
    UpFoot = 5,
    Sleep = 6,
    DowmWater = 7,
    Walk = 8,
    CarShow = 9
};

// A duck of the pond. It swims to and fro between its limits; a swimming duck that comes into view
// hops and splashes back in. A swimming duck that is tapped flies to a bank, walks to a free spot of
// the duck house, sits down, sleeps, stands up, walks back to where it landed, runs up, flies back to
// where it was tapped and splashes in.
//
// Animator flags: "WaterFly", "WalkFly", "DownLoad", "DownFoot", "UpFoot", "WaterDown" and the
// trigger "CarShow".
class DurkAnimation : public SceneryCreature {
public:
    DuckState durkstate = DuckState::Swming;
    // Speeds along the movement and upward, world units per second.
    float Xsmooth = 1.5f;
    float Ysmooth = 1.5f;
    // Local x bounds of the swim.
    float LeftLimt = 0;
    float RightLimt = 0;

    void UpdateDuckState();
    void OnClick();
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    float stateTimer() const { return StateTimer; }
    float sleepTime() const { return SleepTime; }
    bool isDownSide() const { return IsDownSide; }
    bool isGoingToSpot() const { return IsGoingToSpot; }
    const engine::Ref<engine::GameObject>& spot() const { return SpotTs; }
    engine::Vec3 waterPos() const { return WaterPos; }
    engine::Vec2 moveDir() const { return MoveDir; }

    // Movement.
    engine::Vec2 BounceBetweenLimits(float left, float right);
    void MoveDuck(engine::Vec2 direction, float xSpeed, float ySpeed);
    void PlayWingSound();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    friend struct AnimalProbe;
    void Swim();
    void FlyToBank();
    void Land();
    void WalkOnBank();
    void SitDown();
    void SleepOnSpot();
    void StandUp();
    void FlyToWater();
    void SplashIn();
    void HopInView();
    void EndWingSound();
    engine::Vec2 ToBank() const;
    float TowardWater() const;  // +1 when the water lies right of the duck, else -1
    bool ReserveSpot(bool downSide);
    void FreeSpot();

    bool IsShowTriggered = false;
    bool IsDownSide = false;
    float StateTimer = 0;
    engine::Vec2 MoveDir{-1, 0};
    bool IsGoingToSpot = false;
    engine::Ref<engine::GameObject> SpotTs;
    engine::Vec3 WaterPos{};
    engine::Ref<engine::GameObject> BankStart;
    float SleepTime = 5;
    engine::Vec2 SquashRight{1.15f, 1.15f};
    engine::Vec2 SquashLeft{-1.15f, 1.15f};
    bool IsSplashPlayed = false;
    std::vector<const char*> QuackClips{"duck_1", "duck_2", "duck_3", "duck_4", "duck_5"};
    bool IsWingSoundPlayed = false;
    float WingSoundTimer = 0;
};
