#pragma once
#include <memory>

#include "engine/io/Resources.hpp"

namespace engine {

class AnimatorController;
class AnimationClip;
struct AnimatorState;

// What an Animator plays: a state graph and the clip each state plays. A plain controller is its own
// graph; an override controller borrows another's graph and swaps clips.
class RuntimeAnimatorController : public Asset {
public:
    // The states, transitions and parameters (null when there is no graph).
    virtual const AnimatorController* graph() const = 0;
    // The clip to play for a state of graph() (may be null: an empty state).
    virtual std::shared_ptr<AnimationClip> ClipFor(const AnimatorState& state) const = 0;
};

}  // namespace engine
