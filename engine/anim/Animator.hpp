#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/RuntimeAnimatorController.hpp"
#include "engine/anim/detail/TargetCache.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/ColorTarget.hpp"
#include "engine/render/SpriteTarget.hpp"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;          // empty when nothing plays
    float normalizedTime = 0;  // passes since the state was entered: 2.25 is a quarter into the third
    float length = 0;          // seconds of one pass of the state's clip
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Plays a controller's states on its object, advanced by the anim module once per frame (after the
// tweens) by scaled or real seconds times `speed`. Each advance: the clip's pose is applied (sprite
// frame on the first SpriteTarget, local position/scale/rotation, alpha on the first ColorTarget), the
// clip's events passed are sent as named hooks to the object's components (Component::CallHook; a
// warning when none has it) — once per pass, in time order, also when one frame steps over several
// — and then at most one transition is taken. A disabled animator holds its state and time.
// One layer, no blending: a transition switches clips at once.
// Unknown parameters and states are warnings (once per name); they change nothing.
class Animator : public Component {
public:
    float speed = 1;  // below 0 holds the state
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Plays a controller from its default state with default parameters; switching to a controller
    // with the same graph (an override of the one playing) keeps state, time and parameters.
    void SetController(std::shared_ptr<RuntimeAnimatorController> controller);
    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return ctrl_; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Switches to a state at once, at a normalized time; its events from that time on fire.
    void Play(std::string_view stateName, float normalizedTime = 0);
    bool HasState(std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

protected:
    void OnEnable() override;

private:
    friend class AnimModule;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    enum class Kind { Boolish, Float, Int };

    void Advance(float dt);
    void Rebind();
    void Enter(int state, float normalizedTime);
    double PassLength() const;
    bool FireEvents(double t0, double t1, bool includeStart);
    void SampleAt(double t);
    void TryTransitions(double nt0, double nt1);
    bool Holds(const AnimatorCondition& c);
    Value* Slot(std::string_view name, Kind kind) const;
    void WarnOnce(const std::string& msg) const;

    // Follows a retargeted override before a change is made (graph_ stays valid: graphOwner_ holds it).
    void Sync();

    std::shared_ptr<RuntimeAnimatorController> ctrl_;
    std::shared_ptr<RuntimeAnimatorController> graphOwner_;  // the controller that owns graph_
    const AnimatorController* graph_ = nullptr;
    mutable std::vector<Value> params_;
    int state_ = -1;
    std::shared_ptr<AnimationClip> clip_;
    double time_ = 0;  // seconds into the state, speeds applied
    bool includeStart_ = false;
    int frame_ = -1;
    std::uint64_t generation_ = 0;  // bumped on every state entry
    detail::TargetCache<SpriteTarget> sprite_;
    detail::TargetCache<ColorTarget> color_;
    mutable std::set<std::string, std::less<>> warned_;
    bool tracked_ = false;
};

}  // namespace engine
