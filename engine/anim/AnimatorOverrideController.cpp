/*
 * Answers for a base controller while swapping clips by name. Graph and clip queries pass down
 * through the bases, so nothing is cached and a changed base or override shows in the next call.
 */
#include "engine/anim/AnimatorOverrideController.hpp"

#include "engine/anim/AnimatorController.hpp"

namespace engine {

void AnimatorOverrideController::Set(std::string originalClipName, std::shared_ptr<AnimationClip> clip) {
    if (clip)
        overrides_[std::move(originalClipName)] = std::move(clip);
    else
        overrides_.erase(originalClipName);
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Get(std::string_view originalClipName) const {
    auto it = overrides_.find(originalClipName);
    return it == overrides_.end() ? nullptr : it->second;
}

const AnimatorController* AnimatorOverrideController::graph() const {
    return base_ ? base_->graph() : nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ClipFor(const AnimatorState& state) const {
    // The key is the name of the state's own clip at every level: if an inner override turns walk
    // into run, an outer entry for run does not affect that state.
    if (state.clip)
        if (auto it = overrides_.find(state.clip->name); it != overrides_.end()) return it->second;
    return base_ ? base_->ClipFor(state) : nullptr;
}

}  // namespace engine
