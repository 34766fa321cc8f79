#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "scenery/AnimalState.hpp"
#include "scenery/SceneryCreature.hpp"

namespace engine {
class Animator;
class SpriteRenderer;
class Sprite;
class TweenScale;
}  // namespace engine
class CamereaTest;

// The small state machine the grazing animals share: a state, its duration and timer, the walking
// limits and speed, and one handler per state. UpdateState() calls the handler of the current state
// (the members call it once per physics step); every handler is empty here.
class AnimalAnimationParent : public SceneryCreature {
public:
    AnimalState AmState = AnimalState::Eat;
    // Smallest and largest local x of the walk (world units).
    float LeftLimit = 0;
    float RightLimit = 0;
    // Walking speed, world units per second.
    float Smooth = 1;

    void UpdateState();

    float stateTime() const { return StateTime; }
    float stateTimer() const { return StateTimer; }

protected:
    void Awake() override;

    virtual void UpdateSleep() {}
    virtual void UpdateWalk() {}
    virtual void UpdateEat() {}
    virtual void UpdateUpFoot() {}
    virtual void UpdateDownFoot() {}
    virtual void UpdateGotoRoom() {}
    virtual void UpdateBackToPos() {}
    virtual void UpdateCall() {}
    virtual void UpdateJump() {}

    float StateTime = 0;
    float StateTimer = 0;

    friend struct AnimalProbe;
};

// A pasture's grass patches: sprites whose local x scale (1 or -1) says in which facing the animal eats
// them.
namespace grass {
using Patches = std::vector<engine::Ref<engine::SpriteRenderer>>;
// True when a patch lies strictly closer than `within` (2D) and its x scale equals `scaleX`.
bool Under(const Patches& patches, engine::Vec3 at, float scaleX, float within);
// Every patch strictly closer than `within` shows `picture`.
void ShowNear(const Patches& patches, engine::Vec3 at, float within,
              const std::shared_ptr<engine::Sprite>& picture);
void ShowAll(const Patches& patches, const std::shared_ptr<engine::Sprite>& picture);
}  // namespace grass
