#pragma once
#include <memory>

#include "engine/core/Math.hpp"
#include "scenery/AnimalAnimationParent.hpp"

namespace engine {
class AnimationClip;
}

// A deer that grazes between its limits and takes fright: the first time it comes into view it
// leaps to and fro between two outer borders until it has left the view again; a calm deer leaps
// forward when tapped. Walking between its limits arms the fright again.
//
// Animator flags: "Walk", "Eat", "Jump". The eating clip is named "DeerEatAnimation"; the gray deer
// plays `Clip` in its place. The leap clip's events call PlayRunAwaySound and the SetJumpSpeed hooks.
class DeerSmartAnimation : public AnimalAnimationParent {
public:
    std::shared_ptr<engine::AnimationClip> Clip;
    bool IsGrayDeer = false;
    std::shared_ptr<engine::Sprite> HalfGalss;
    std::shared_ptr<engine::Sprite> FullGlass;
    grass::Patches GlassRenders;
    float AnimationDis = 0.02f;
    float distance = 0.1f;
    // Local x bounds of the flight.
    float MaxLeftBorder = 0;
    float MaxRightBorder = 0;

    void GlassBeHalf();
    void GlassFull();
    void DeerWaitJump();
    // Leap-clip hooks.
    void PlayRunAwaySound();
    void SetJumpSpeed(int speed) { JumpSpeed = speed; }
    void OnClick();

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    bool isCalm() const { return IsCalm; }
    bool canStartle() const { return CanStartle; }
    int jumpSpeed() const { return JumpSpeed; }
    engine::Vec3 moveDir() const { return MoveDir; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void UpdateWalk() override;
    void UpdateEat() override;
    void UpdateJump() override;

private:
    friend struct AnimalProbe;
    bool IsOnGrass() const;
    engine::Routine CalmDownRoutine();

    engine::Vec3 MoveDir{-1, 0, 0};
    bool IsCalm = false;
    bool CanStartle = true;
    int JumpSpeed = 10;
    engine::Vec2 SquashRight{1.3f, 1.3f};
    engine::Vec2 SquashLeft{-1.3f, 1.3f};
};
