/*
 * Builds the graph that animators play and looks up its states and parameters by name. States and
 * parameters are appended and never removed here, so an index from StateIndex or ParameterIndex
 * stays good while an animator uses it. Transitions hold their destination as a name, not checked
 * when added, so a graph can be wired before all its states exist.
 */
#include "engine/anim/AnimatorController.hpp"

#include "engine/core/Log.hpp"

namespace engine {

// Adding a known name changes only its type and keeps its index and defaults. The reference points
// into a vector, so finish with it before adding another parameter.
AnimatorParameter& AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type) {
    if (auto it = paramIndex_.find(paramName); it != paramIndex_.end()) {
        auto& p = parameters_[static_cast<std::size_t>(it->second)];
        p.type = type;
        return p;
    }
    paramIndex_[paramName] = static_cast<int>(parameters_.size());
    parameters_.push_back(AnimatorParameter{std::move(paramName), type});
    return parameters_.back();
}

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip,
                                            float speed) {
    if (auto it = stateIndex_.find(stateName); it != stateIndex_.end()) {
        Log::Warning("Controller \"" + name + "\" already has a state \"" + stateName + "\"");
        // The existing state keeps its index and transitions; only clip and speed are replaced.
        auto& s = states_[static_cast<std::size_t>(it->second)];
        s.clip = std::move(clip);
        s.speed = speed;
        return s;
    }
    // Store the index before the push, while the size still equals it and the name has not been
    // moved away.
    stateIndex_[stateName] = static_cast<int>(states_.size());
    if (defaultState_ < 0) defaultState_ = static_cast<int>(states_.size());
    states_.push_back(AnimatorState{std::move(stateName), std::move(clip), speed, {}});
    return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string to) {
    int i = StateIndex(from);
    if (i < 0) {
        Log::Warning("Controller \"" + name + "\" has no state \"" + std::string(from) + "\" to leave");
        // Reset, so settings chained onto an earlier failed call do not carry over.
        dummy_ = {};
        return dummy_;
    }
    auto& list = states_[static_cast<std::size_t>(i)].transitions;
    list.emplace_back().destination = std::move(to);
    return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    anyState_.emplace_back().destination = std::move(to);
    return anyState_.back();
}

// An unknown name leaves the earlier default in place.
void AnimatorController::SetDefaultState(std::string_view stateName) {
    int i = StateIndex(stateName);
    if (i < 0)
        Log::Warning("Controller \"" + name + "\" has no state \"" + std::string(stateName) + "\"");
    else
        defaultState_ = i;
}

int AnimatorController::StateIndex(std::string_view stateName) const {
    auto it = stateIndex_.find(stateName);
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::ParameterIndex(std::string_view paramName) const {
    auto it = paramIndex_.find(paramName);
    return it == paramIndex_.end() ? -1 : it->second;
}

}  // namespace engine
