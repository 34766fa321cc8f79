/*
 * Runs a state graph on one object. Advance moves time_ on, poses the object through SampleAt,
 * sends the clip events passed and last tries transitions; Enter is the single way into a state,
 * whether from Rebind, Play or a transition. Setters call Sync and then write params_, which Holds
 * reads when transitions are tested. state_ and the slots of params_ are indices into graph_, a
 * raw pointer kept alive by graphOwner_, so Rebind replaces them all together.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimModule.hpp"
#include "engine/anim/AnimatorOverrideController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// Only registers with the module: no state is reset here, so enabling the object again does not
// restart what was playing.
void Animator::OnEnable() {
    AnimModule::Track(*this);
}

// The whole text is the key, so each distinct message is logged once per animator. warned_ is
// mutable because const getters warn too.
void Animator::WarnOnce(const std::string& msg) const {
    if (warned_.insert(msg).second) Log::Warning(msg);
}

void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> controller) {
    // Read the graph before the pointer is moved into ctrl_ below.
    const AnimatorController* g = controller ? controller->graph() : nullptr;
    bool sameGraph = g && g == graph_;
    ctrl_ = std::move(controller);
    if (sameGraph) {
        if (state_ >= 0) {
            clip_ = ctrl_->ClipFor(graph_->states()[static_cast<std::size_t>(state_)]);
            // Forget the shown frame: the new clip may have the same frame index but another
            // sprite. time_ stays in seconds, so 1.5 s into a 2 s clip (0.75 passes) becomes 1.5
            // passes of a 1 s replacement.
            frame_ = -1;
            SampleAt(time_);
        }
        return;
    }
    Rebind();
}

namespace {
// The controller at the bottom of a stack of overrides: the one whose graph the others play.
std::shared_ptr<RuntimeAnimatorController> GraphOwnerOf(std::shared_ptr<RuntimeAnimatorController> c) {
    // Holding the outer override would not be enough to keep the graph alive, since its base can
    // be replaced at any time. The walk is bounded to 64 levels.
    for (int depth = 0; depth < 64; ++depth) {
        auto* ov = dynamic_cast<AnimatorOverrideController*>(c.get());
        if (!ov) break;
        c = ov->baseController();
    }
    return c;
}
}  // namespace

// Swapping an override's base notifies no animator, so the change is found by comparing graphs.
// Without this, a value set now would be lost when the next Advance rebinds and restores the
// defaults.
void Animator::Sync() {
    if (ctrl_ && ctrl_->graph() != graph_) Rebind();
}

// Starts over on the graph ctrl_ has now: default parameters, then the default state. With no
// graph, or a graph without states, state_ stays -1 and Advance does nothing.
void Animator::Rebind() {
    graph_ = ctrl_ ? ctrl_->graph() : nullptr;
    graphOwner_ = graph_ ? GraphOwnerOf(ctrl_) : nullptr;
    params_.clear();
    state_ = -1;
    clip_.reset();
    time_ = 0;
    if (!graph_) return;
    for (auto& p : graph_->parameters())
        params_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
    if (graph_->defaultState() >= 0) Enter(graph_->defaultState(), 0);
}

// Finds the storage of a parameter, or warns and returns null when there is no graph, the name is
// unknown or the kind differs. The pointer is for immediate use: a later resize or Rebind
// invalidates it.
Animator::Value* Animator::Slot(std::string_view name, Kind kind) const {
    if (!graph_) {
        WarnOnce("Animator on \"" + gameObject().name() + "\" has no controller");
        return nullptr;
    }
    int i = graph_->ParameterIndex(name);
    if (i < 0) {
        WarnOnce("Animator on \"" + gameObject().name() + "\": no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto type = graph_->parameters()[static_cast<std::size_t>(i)].type;
    bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool ok = kind == Kind::Boolish ? boolish
              : kind == Kind::Float ? type == AnimatorParameterType::Float
                                    : type == AnimatorParameterType::Int;
    if (!ok) {
        WarnOnce("Animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) +
                 "\" is of another type");
        return nullptr;
    }
    // Parameters may have been added to the graph since Rebind. They are only ever appended, so
    // growing the vector keeps the existing indices right.
    if (params_.size() < graph_->parameters().size()) params_.resize(graph_->parameters().size());
    return &params_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(std::string_view name, bool value) {
    Sync();
    if (Value* v = Slot(name, Kind::Boolish)) v->b = value;
}
// The getters are const and do not Sync: after an override is retargeted they read the old graph's
// values until a setter, Play or Advance rebinds. A failed lookup reads as false or 0.
bool Animator::GetBool(std::string_view name) const {
    Value* v = Slot(name, Kind::Boolish);
    return v && v->b;
}
// The flag stays up until a transition that tests it is taken or ResetTrigger is called; setting
// it twice before that still counts once.
void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}
// Kinds are not converted: setting a float on an Int parameter warns and changes nothing.
void Animator::SetFloat(std::string_view name, float value) {
    Sync();
    if (Value* v = Slot(name, Kind::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    Value* v = Slot(name, Kind::Float);
    return v ? v->f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
    Sync();
    if (Value* v = Slot(name, Kind::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    Value* v = Slot(name, Kind::Int);
    return v ? v->i : 0;
}

// Asks the controller directly instead of graph_, so after a retarget it already answers for the
// graph that Play would switch to. It does not warn.
bool Animator::HasState(std::string_view stateName) const {
    const AnimatorController* g = ctrl_ ? ctrl_->graph() : nullptr;
    return g && g->StateIndex(stateName) >= 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    Sync();
    if (!graph_) {
        WarnOnce("Animator on \"" + gameObject().name() + "\" has no controller");
        return;
    }
    int i = graph_->StateIndex(stateName);
    if (i < 0) {
        WarnOnce("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(stateName) + "\"");
        return;
    }
    // Naming the current state restarts it. Parameters are left alone.
    Enter(i, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (!graph_ || state_ < 0) return info;
    info.name = graph_->states()[static_cast<std::size_t>(state_)].name;
    // Not wrapped for loops: 4.5 s into a 2 s clip gives 2.25. A state without a clip reports
    // length 0, yet its time still counts in one-second passes.
    info.normalizedTime = static_cast<float>(time_ / PassLength());
    info.length = clip_ ? clip_->Duration() : 0.f;
    info.loop = clip_ && clip_->loop;
    return info;
}

// The result is above 0, so callers can divide by it.
double Animator::PassLength() const {
    // A state without a clip (or with an empty one) counts one second per pass for exit times.
    double len = clip_ ? clip_->Duration() : 0.0;
    return len > 0 ? len : 1.0;
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    // The clip must be set before time_, because PassLength reads it: offset 0.25 in a 2 s clip
    // starts at 0.5 s.
    clip_ = ctrl_->ClipFor(graph_->states()[static_cast<std::size_t>(state)]);
    time_ = normalizedTime * PassLength();
    // Makes the next Advance also fire events lying exactly on the start time, which its interval
    // would otherwise leave out.
    includeStart_ = true;
    frame_ = -1;
    // Tells a FireEvents loop further up the call stack that the state it was serving has been
    // left, even if the same state was entered again.
    ++generation_;
    // Pose at once, so the old state's picture does not linger until the next Advance.
    SampleAt(time_);
}

void Animator::Advance(float dt) {
    if (!ctrl_) return;
    if (ctrl_->graph() != graph_) Rebind();
    if (!graph_ || state_ < 0) return;
    const auto& st = graph_->states()[static_cast<std::size_t>(state_)];
    double rate = static_cast<double>(speed) * st.speed;
    // A rate of 0 or less holds the time, but transitions are still tested below, so a held state
    // can be left.
    double t0 = time_, t1 = time_ + (rate > 0 ? dt * rate : 0.0);
    bool includeStart = includeStart_;
    // Cleared, and time_ stored, before any hook runs: a hook that calls Play sets both for the
    // new state, and writing them later would undo that.
    includeStart_ = false;
    time_ = t1;
    SampleAt(t1);
    // False means a hook changed the state, removed the controller or destroyed this object, so no
    // member may be touched after it.
    if (!FireEvents(t0, t1, includeStart)) return;
    double len = PassLength();
    TryTransitions(t0 / len, t1 / len);
}

bool Animator::FireEvents(double t0, double t1, bool includeStart) {
    if (!clip_ || clip_->events.empty()) return true;
    // Copy what the hooks might invalidate: a hook may switch state, swap the controller or destroy us.
    std::shared_ptr<AnimationClip> clip = clip_;
    Ref<Animator> self(this);
    const std::uint64_t gen = generation_;
    const double len = clip->Duration();
    // The interval is open at t0 and closed at t1, so an event on a frame boundary fires in one
    // frame, not in both.
    auto passed = [&](double at) { return (at > t0 || (includeStart && at == t0)) && at <= t1; };
    auto fire = [&](const AnimationEvent& e) {
        gameObject().SendMessage(e.functionName, e.arg);
        // self is tested first because the other members can only be read while the object lives.
        // ctrl_ is tested as well because removing the controller enters no state and leaves
        // generation_ unchanged.
        return self && generation_ == gen && ctrl_;
    };
    if (!clip->loop || len <= 0) {
        for (const auto& e : clip->events)
            if ((len <= 0 || e.time <= len) && passed(e.time) && !fire(e)) return false;
        return true;
    }
    // Each pass k shifts the events by k * len. With len 2, t0 1.5 and t1 4.5, passes 0 to 2 are
    // tried; an event at 1 falls on 1, 3 and 5, and only 3 fires.
    double k0 = std::floor(t0 / len), k1 = std::floor(t1 / len);
    k0 = std::max(k0, k1 - 64);  // a stall over many passes fires the last few only
    for (double k = k0; k <= k1; ++k)
        for (const auto& e : clip->events)
            if (e.time <= len && passed(k * len + e.time) && !fire(e)) return false;
    return true;
}

void Animator::SampleAt(double t) {
    if (!clip_) return;
    const double len = clip_->Duration();
    // At 4.5 s a 2 s clip shows 0.5 if it loops, and otherwise holds its end at 2.
    float lt = len <= 0 ? 0.f : static_cast<float>(clip_->loop ? std::fmod(t, len) : std::min(t, len));

    if (!clip_->spriteFrames.empty()) {
        int f = clip_->FrameAt(lt);
        // The sprite is written only when the frame changes, so one set by other code stays until
        // the next frame change.
        if (f >= 0 && f != frame_) {
            frame_ = f;
            const SpriteFrame& key = clip_->spriteFrames[static_cast<std::size_t>(f)];
            if (SpriteTarget* target = sprite_.Get(gameObject())) {
                if (key.sprite)
                    target->SetSprite(key.sprite);
                else if (!target->SetSpriteByName(key.spriteName))
                    WarnOnce("Animator on \"" + gameObject().name() + "\": no sprite \"" + key.spriteName +
                             "\"");
            } else if (!sprite_.everFound()) {
                WarnOnce("Animator on \"" + gameObject().name() + "\" has nothing to show sprite frames on");
            }
        }
    }
    if (clip_->tracks.empty()) return;

    Transform& tr = transform();
    // Start from the current values, so an axis without a track keeps its own; the flags below
    // write back only the groups that a track touched.
    Vec3 pos = tr.localPosition(), scale = tr.localScale();
    float rot = tr.localRotation();
    bool movePos = false, moveScale = false, moveRot = false;
    for (const auto& track : clip_->tracks) {
        float v = track.curve.Evaluate(lt);
        switch (track.property) {
            case AnimatedProperty::PositionX:
                pos.x = v, movePos = true;
                break;
            case AnimatedProperty::PositionY:
                pos.y = v, movePos = true;
                break;
            case AnimatedProperty::PositionZ:
                pos.z = v, movePos = true;
                break;
            case AnimatedProperty::ScaleX:
                scale.x = v, moveScale = true;
                break;
            case AnimatedProperty::ScaleY:
                scale.y = v, moveScale = true;
                break;
            case AnimatedProperty::ScaleZ:
                scale.z = v, moveScale = true;
                break;
            case AnimatedProperty::Rotation:
                rot = v, moveRot = true;
                break;
            case AnimatedProperty::Alpha:
                if (ColorTarget* c = color_.Get(gameObject())) c->SetAlpha(v);
                break;
        }
    }
    if (movePos) tr.SetLocalPosition(pos);
    if (moveScale) tr.SetLocalScale(scale);
    if (moveRot) tr.SetLocalRotation(rot);
}

bool Animator::Holds(const AnimatorCondition& c) {
    int i = graph_->ParameterIndex(c.parameter);
    // An unknown parameter fails the condition, whatever its mode, and so blocks the transition.
    if (i < 0) {
        WarnOnce("Animator on \"" + gameObject().name() + "\": no parameter \"" + c.parameter + "\"");
        return false;
    }
    if (params_.size() < graph_->parameters().size()) params_.resize(graph_->parameters().size());
    const Value& v = params_[static_cast<std::size_t>(i)];
    bool isInt = graph_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Int;
    float n = isInt ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return n > c.threshold;
        case AnimatorConditionMode::Less:
            return n < c.threshold;
        case AnimatorConditionMode::Equals:
            // An exact comparison, suited to Int parameters more than to computed floats.
            return n == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return n != c.threshold;
    }
    return false;
}

void Animator::TryTransitions(double nt0, double nt1) {
    const bool loop = clip_ && clip_->loop;
    auto exitReached = [&](float exit) {
        // This stays true once reached, so the transition can still be taken later when its
        // conditions come to hold.
        if (!loop || exit >= 1) return nt1 >= exit;
        // Looping: an exit time below 1 comes round once per pass.
        double k = std::floor(nt1 - exit);
        if (k < 0) return false;
        double at = exit + k;
        // Exit time 0 has no earlier moment to be crossed from, so the very start of the state
        // counts as a crossing.
        return at > nt0 || (at == 0 && nt0 == 0);
    };
    auto take = [&](const AnimatorTransition& t, bool fromAny) {
        int dest = graph_->StateIndex(t.destination);
        if (dest < 0) {
            WarnOnce("Animator on \"" + gameObject().name() + "\": no state \"" + t.destination + "\"");
            return false;
        }
        // Otherwise an any-state transition whose condition stays true would restart its
        // destination on every Advance.
        if (fromAny && dest == state_ && !t.canTransitionToSelf) return false;
        if (t.hasExitTime && !exitReached(t.exitTime)) return false;
        for (const auto& c : t.conditions)
            if (!Holds(c)) return false;
        // Triggers are spent by the transition that used them.
        for (const auto& c : t.conditions) {
            // The index is valid here, since Holds has refused unknown names. Clearing waits until
            // all conditions have passed, so a transition that fails leaves its triggers set.
            int i = graph_->ParameterIndex(c.parameter);
            if (graph_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
                params_[static_cast<std::size_t>(i)].b = false;
        }
        Enter(dest, t.offset);
        return true;
    };
    // Stop at the first one taken: Enter has changed state_, and nt0 and nt1 belong to the state
    // just left.
    for (const auto& t : graph_->anyStateTransitions())
        if (take(t, true)) return;
    for (const auto& t : graph_->states()[static_cast<std::size_t>(state_)].transitions)
        if (take(t, false)) return;
}

}  // namespace engine
