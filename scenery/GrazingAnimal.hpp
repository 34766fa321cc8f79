#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "scenery/AnimalAnimationParent.hpp"

// What the cow and the sheep share: the pasture (grass patches and their pictures), the way home
// (door, timers, targets), the call and the branches of the in-place handlers that are the same for
// both. Each member orders the branches its own way.
class GrazingAnimal : public AnimalAnimationParent {
public:
    grass::Patches GlassRenders;
    // A grass patch closer than this counts as under the animal; one closer than `distance` is half eaten.
    float AnimationDis = 0.02f;
    float distance = 0.1f;
    std::shared_ptr<engine::Sprite> HalfGalss;
    std::shared_ptr<engine::Sprite> FullGlass;
    // The door of the barn or shelter.
    engine::Ref<engine::GameObject> Room;
    engine::Vec3 GotempTs{};
    engine::Vec3 BacktempTs{};
    bool IsGotoRoom = false;
    bool IsBackRoom = false;
    engine::Vec2 RightBigScal{1.2f, 1.2f};
    engine::Vec2 LeftBigScal{-1.2f, 1.2f};

    // Clip-event hooks.
    void GlassBeHalf();
    void GlassFull();

    bool isCalling() const { return IsCalling; }
    int wasStanding() const { return WasStanding; }
    engine::Vec3 moveDir() const { return MoveDir; }
    engine::Vec3 startPos() const { return StartPos; }

protected:
    static constexpr float kStandUp = 2.1f;       // seconds to stand up or lie down
    static constexpr float kLyingCall = 3.7f;     // a lying animal's call, standing up included
    static constexpr float kStandingCall = 1.6f;  // an upright animal's call
    static constexpr float kArrive = 0.05f;       // distance at which a walk target counts as reached

    // Creation shared by both: door targets, start place, base creation, the first state.
    void AwakeGrazing();
    void PickIdleState();
    bool IsOnGrass() const;
    // Starts the call when the animal comes into view (and holds the camera).
    void StartCallInView();

    // Branches shared by the cow and the sheep; each is one step of its handler.
    void LieDownOnce();                        // the "Down" trigger of a lie-down, once
    void CallingWhileLying(const char* pose);  // DownFoot ("Down") and Sleep ("Sleep")
    void CallingWhileStanding();               // Walk
    void CallingWhileEating();
    void CallingWhileStandingUp();
    void NormalDownFoot();
    void NormalUpFoot();
    void NormalWalk();
    void NormalEat();
    void Walk(engine::Vec3 target);  // one step toward a target, facing it
    // The flags of a step upright: `pose` ("Walk" or "Eat") on, the others of the in-place states off.
    void UprightPose(const char* pose);
    // The flags of a lying animal standing up to leave for its barn or shelter.
    void StandUpToLeave();
    // The call ends and the walking flags go on: a step on the way to the barn or shelter, or home.
    void WalkingPose();
    // One step of the walk home: to the door while inside, then to the start. True while the target is
    // the door.
    bool StepHome();
    // The flags of a step asleep.
    void SleepPose();
    // One step of a sleeping animal waking to leave for its barn or shelter: true once it stands (2.1 s).
    bool WakeToLeave();

    float CallTimer = 0;
    float RoomTimer = 0;
    float BackTimer = 0;
    engine::Vec3 MoveDir{-1, 0, 0};
    bool IsTriggered = false;
    bool IsCalling = false;
    engine::Vec3 StartPos{};
    int WasStanding = 1;

    friend struct AnimalProbe;
};
