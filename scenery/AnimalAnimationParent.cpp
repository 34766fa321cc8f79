/*
 * Runs the handler that matches an animal's current state and answers distance questions about
 * grass patches. A handler changes the behaviour by writing AmState, and the new handler first
 * runs at the next UpdateState call. The grass functions keep no state of their own and skip
 * patches whose handle reads empty.
 */
#include "scenery/AnimalAnimationParent.hpp"

#include <algorithm>
#include <cmath>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CamereaTest.hpp"
#include "field/DriverAnimation.hpp"

void AnimalAnimationParent::Awake() {
    // A derived class that overrides Awake has to call this one, as the deer does, before it uses
    // Anim.
    Anim = GetComponent<engine::Animator>();
}

void AnimalAnimationParent::UpdateState() {
    // There is no default: a state added to the enum does nothing until it gets a case here.
    switch (AmState) {
        case AnimalState::Eat:
            UpdateEat();
            break;
        case AnimalState::DownFoot:
            UpdateDownFoot();
            break;
        case AnimalState::Walk:
            UpdateWalk();
            break;
        case AnimalState::Call:
            UpdateCall();
            break;
        case AnimalState::UpFoot:
            UpdateUpFoot();
            break;
        case AnimalState::GotoRoom:
            UpdateGotoRoom();
            break;
        case AnimalState::Sleep:
            UpdateSleep();
            break;
        case AnimalState::BackToPos:
            UpdateBackToPos();
            break;
        case AnimalState::Jump:
            UpdateJump();
            break;
    }
}

namespace grass {

// With `within` 0.02, an animal at x 3.00 and a patch at 3.01 match if both scales are 1; a patch
// scaled -1 does not.
bool Under(const Patches& patches, engine::Vec3 at, float scaleX, float within) {
    for (const auto& r : patches) {
        const auto* sr = r.get();
        if (!sr) continue;
        if (engine::Vec2::Distance(sr->transform().position().xy(), at.xy()) < within &&
            sr->transform().localScale().x == scaleX)
            return true;
    }
    return false;
}

// Facing plays no part here, so patches meant for the other direction change picture too.
void ShowNear(const Patches& patches, engine::Vec3 at, float within,
              const std::shared_ptr<engine::Sprite>& picture) {
    for (const auto& r : patches)
        if (auto* sr = r.get();
            sr && engine::Vec2::Distance(sr->transform().position().xy(), at.xy()) < within)
            sr->SetSprite(picture);
}

void ShowAll(const Patches& patches, const std::shared_ptr<engine::Sprite>& picture) {
    for (const auto& r : patches)
        if (auto* sr = r.get()) sr->SetSprite(picture);
}

}  // namespace grass
