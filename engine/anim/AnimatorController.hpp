#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/RuntimeAnimatorController.hpp"

namespace engine {

// Parameters share one namespace. Bool and Trigger are interchangeable for SetBool/SetTrigger; a
// trigger is a bool that a transition clears when it fires on it.
enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater / Less / Equals / NotEqual compare a float or int
// parameter with `threshold`.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A change of state, taken at once (no cross-fade) when every condition holds and, with an exit time,
// once the state's normalized time has reached `exitTime` (looping states with an exit time below 1
// test it on every pass, when the pass crosses it). Entering the destination starts it at `offset`
// (normalized time).
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0;
    bool canTransitionToSelf = false;  // any-state transitions only: may re-enter the current state

    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                             float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& ExitAt(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

// A state plays one clip at `speed` (a multiplier on the animator's speed) and leaves by its
// transitions, tried in order after the any-state transitions.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    std::deque<AnimatorTransition> transitions;
};

// A state graph with parameters, built in code or loaded from JSON
// (Resources::Load<AnimatorController>("Animations/Cow")). The first state added is the default
// unless another is named.
class AnimatorController : public RuntimeAnimatorController {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string controllerName) : name(std::move(controllerName)) {}

    std::string name;

    AnimatorParameter& AddParameter(std::string paramName, AnimatorParameterType type);
    // References stay valid as more states and transitions are added.
    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip = nullptr,
                            float speed = 1);
    // A transition from a named state (a warning and a throw-away transition when it does not exist).
    AnimatorTransition& AddTransition(std::string_view from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    void SetDefaultState(std::string_view stateName);

    int StateIndex(std::string_view stateName) const;  // -1 when unknown
    int ParameterIndex(std::string_view paramName) const;
    const std::deque<AnimatorState>& states() const { return states_; }
    AnimatorState& state(int i) { return states_.at(static_cast<std::size_t>(i)); }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }

    const AnimatorController* graph() const override { return this; }
    std::shared_ptr<AnimationClip> ClipFor(const AnimatorState& s) const override { return s.clip; }

private:
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> anyState_;
    std::map<std::string, int, std::less<>> stateIndex_, paramIndex_;
    int defaultState_ = -1;
    AnimatorTransition dummy_;
};

}  // namespace engine
