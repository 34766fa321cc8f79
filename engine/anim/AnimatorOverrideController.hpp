#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/RuntimeAnimatorController.hpp"

namespace engine {

// Plays another controller's graph with some clips swapped: every state whose own clip has a
// replaced name plays the replacement. Overrides may stack; the outermost replacement wins.
// An Animator switched to an override of the graph it is playing keeps its state, time and
// parameters, and picks up the new clip at once.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base)
        : base_(std::move(base)) {}

    const std::shared_ptr<RuntimeAnimatorController>& baseController() const { return base_; }
    void SetBaseController(std::shared_ptr<RuntimeAnimatorController> base) { base_ = std::move(base); }

    // Replaces the clip named `originalClipName` (null removes the replacement).
    void Set(std::string originalClipName, std::shared_ptr<AnimationClip> clip);
    std::shared_ptr<AnimationClip> Get(std::string_view originalClipName) const;
    const std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& overrides() const {
        return overrides_;
    }

    const AnimatorController* graph() const override;
    std::shared_ptr<AnimationClip> ClipFor(const AnimatorState& state) const override;

private:
    std::shared_ptr<RuntimeAnimatorController> base_;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides_;
};

}  // namespace engine
