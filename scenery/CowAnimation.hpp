#pragma once
#include <vector>

#include "scenery/GrazingAnimal.hpp"

// A cow of a pasture. It walks between its limits, eats where a grass patch facing its way lies
// under it, lies down, sleeps and stands up again; it moos each time it comes into view. A tap
// squashes it, makes it moo and cheers the driver; the tapped cow walks into the barn, lies there a
// few seconds and walks back, and every cow sent in before it walks back at once.
//
// Animator flags: "Walk", "Sleep", "Eat", "Up", "Down" (also fired as a trigger), "Call",
// "GotoRoom", "BackRoom". Clip events call GlassBeHalf, GlassFull and CowCAllAudio.
class CowAnimation : public GrazingAnimal {
public:
    // The cows sent into the barn by a tap and not yet sent back, shared by the cows of the scene.
    // Handles: a cow that is gone reads empty, and it leaves the list when it is destroyed.
    static inline std::vector<engine::Ref<CowAnimation>> CwAmList;

    // The cow's place inside the barn.
    engine::Ref<engine::GameObject> RoomFinally;

    void CowCAllAudio();
    // A tap on the cow (the click on its collider).
    void OnClick();

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void UpdateSleep() override;
    void UpdateWalk() override;
    void UpdateEat() override;
    void UpdateUpFoot() override;
    void UpdateDownFoot() override;
    void UpdateGotoRoom() override;
    void UpdateBackToPos() override;

private:
    friend struct AnimalProbe;
    // The to-barn and back branches of an upright cow (walking or eating); false when neither is taken.
    bool UprightToBarnOrBack();
    void SendCowsBack();
    void SendBack();
    void StopReturn();
    void SetOrder(int order);
    engine::Routine ReturnFromRoomRoutine();

    int StartOrder = 0;
    std::vector<const char*> MooClips{"cow_moo_1", "cow_moo_2", "cow_moo_3"};
};
