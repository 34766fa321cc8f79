#pragma once
#include "engine/core/Math.hpp"
#include "scenery/SceneryCreature.hpp"

// A fish that paddles to and fro in the pond and squashes when tapped. Its swim clip calls IsBorder
// (turn at the borders), SwimSpeedChange (glide) and SwimSpeedBeBack (stroke).
class FogSwming : public SceneryCreature {
public:
    // Local x bounds of the swim.
    float LeftBorder = 0;
    float RightBorder = 0;

    void Swim();
    void IsBorder();
    void SwimSpeedChange() { Speed = 0.2f; }
    void SwimSpeedBeBack() { Speed = 1; }
    void OnClick();

    float speed() const { return Speed; }
    bool isSquashing() const { return IsSquashing; }
    engine::Vec3 moveDir() const { return MoveDir; }

protected:
    void Awake() override;
    void Update() override { Swim(); }

private:
    engine::Routine SquashRoutine();

    engine::Vec3 MoveDir{-1, 0, 0};
    float Speed = 0.2f;
    engine::Vec2 SquashRight{1.3f, 1.3f};
    engine::Vec2 SquashLeft{-1.3f, 1.3f};
    bool IsSquashing = false;
};
