#pragma once
#include <memory>
#include <vector>

#include "scenery/GrazingAnimal.hpp"

namespace engine {
class AnimationClip;
}

// A sheep of a pasture: the cow's walking, grazing, calling and squash, but a tapped sheep finishes
// its call first, then walks into the shelter, sleeps on a spot there and comes back by itself.
// The shelter has two sleeping spots; the first is held by one sheep at a time, the second is
// shared.
//
// Animator flags as the cow's. The eating clip is named "SheepEatAnimation"; the gray sheep plays
// `Clip` in its place. Clip events call GlassBeHalf, GlassFull and PlayCallSound.
class SheepSmartAnimation : public GrazingAnimal {
public:
    // Spot 0 of the shelter is free. Shared by the sheep of a scene: only the sheep that took the
    // spot frees it, and a scene whose sheep are all new starts with it free.
    static inline bool FirstRoomIsEmpty = true;

    bool IsGraySheep = false;
    std::shared_ptr<engine::AnimationClip> Clip;
    // The sleeping spots in the shelter; entries 0 and 1 are used.
    std::vector<engine::Ref<engine::GameObject>> RoomFinally;

    void PlayCallSound();
    void OnClick();

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    bool isLeaving() const { return IsLeaving; }
    bool hasSpot() const { return HasSpot; }
    bool holdsFirstSpot() const { return FirstSpotHolder.get() == this; }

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
    bool ToShelter() const { return IsGotoRoom && !IsLeaving; }
    void SetOff(bool standing);  // the to-shelter branch of Walk, Eat and UpFoot
    void SitInRoom();
    void FreeFirstSpot();

    // The sheep sleeping on spot 0 (empty when it is free).
    static inline engine::Ref<SheepSmartAnimation> FirstSpotHolder;

    bool IsLeaving = false;
    bool HasSpot = false;
    std::vector<const char*> BleatClips{"sheep_1", "sheep_2", "sheep_3"};
};
