#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// The argument of a named hook (animation events and scene bindings pass a string, a number or nothing).
struct HookArg {
    std::string s;
    float f = 0;
    int i = 0;
};

// A behaviour attached to a game object. Its callbacks are driven by the engine's frame:
// Awake when created (after the template or scene that creates it is fully built), OnEnable/OnDisable
// as it becomes active and enabled or stops being so, Start before its first step or frame,
// FixedUpdate each physics step, Update each frame, LateUpdate after all movement, OnGUI in the
// immediate-mode drawing pass, OnDestroy when destroyed.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return enabled_ && !destroying_ && objectActive_; }

    template <class T>
    T* GetComponent() const;

    // Routines. A stop by name stops every running instance of that name on this component.
    RoutineHandle StartRoutine(Routine r);
    RoutineHandle StartRoutine(std::string name, Routine r);
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& h) const;
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Named hooks: callable by name from animation events, scene bindings and Invoke.
    using HookFn = std::function<void(const HookArg&)>;
    void AddHook(std::string name, HookFn fn) { hooks_[std::move(name)] = std::move(fn); }
    void AddHook(std::string name, std::function<void()> fn) {
        hooks_[std::move(name)] = [f = std::move(fn)](const HookArg&) { f(); };
    }
    bool HasHook(std::string_view name) const { return hooks_.find(std::string(name)) != hooks_.end(); }
    // Calls the hook; false (and nothing else) when this component has no hook of that name.
    bool CallHook(std::string_view name, const HookArg& arg = {});

    // Calls the named hook after `delay` seconds of scaled time; again every `repeat` s when > 0.
    // An unknown name is a warning when it comes due. Ends with the component.
    void Invoke(std::string name, float delay, float repeat = 0);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    Component() = default;
    // Renderers are made with this: their scene keeps them in a list of its own, so the drawing pass
    // finds them without looking at every component.
    struct DrawnKind {};
    explicit Component(DrawnKind) : drawn_(true) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

public:
    // Contact callbacks, delivered after the physics step (also when the body belongs to an ancestor).
    // The versions here do nothing but note that this component does not listen, so the physics world
    // stops calling it and skips the work of contacts nobody listens to: an override must not call them.
    virtual void OnTriggerEnter2D(Collider2D&) { Quiet(kQuietTriggerEnter); }
    virtual void OnTriggerStay2D(Collider2D&) { Quiet(kQuietTriggerStay); }
    virtual void OnTriggerExit2D(Collider2D&) { Quiet(kQuietTriggerExit); }
    virtual void OnCollisionEnter2D(Collision2D&) { Quiet(kQuietCollisionEnter); }
    virtual void OnCollisionStay2D(Collision2D&) { Quiet(kQuietCollisionStay); }
    virtual void OnCollisionExit2D(Collision2D&) { Quiet(kQuietCollisionExit); }
    // Engine-internal: the contact callbacks found not overridden (the kQuiet bits).
    static constexpr unsigned kQuietTriggerEnter = 1, kQuietTriggerStay = 2, kQuietTriggerExit = 4,
                              kQuietCollisionEnter = 8, kQuietCollisionStay = 16, kQuietCollisionExit = 32;
    unsigned contactQuiet() const { return contactQuiet_; }
    // Engine-internal: whether a contact callback (a kQuiet bit) is delivered to this component.
    bool HearsContact(unsigned quietBit) const { return !destroying_ && !(contactQuiet_ & quietBit); }
    // Engine-internal: bumped whenever a component is added to any object or a kQuiet bit is set,
    // so what an object's components listen to can be kept until it moves.
    static std::uint64_t listenEpoch() { return listenEpoch_; }
    // Visibility against any camera (renderers on this object).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend struct ComponentAccess;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroying_ = false;
    bool destroyTold_ = false;   // OnDestroy delivered (exactly once)
    bool objectActive_ = false;  // its object's activeInHierarchy, kept here for the frame's walks
    bool drawn_ = false;         // listed in its scene's drawn components
    void Quiet(unsigned bit) {
        contactQuiet_ |= bit;
        ++listenEpoch_;
    }
    unsigned char contactQuiet_ = 0;
    inline static std::uint64_t listenEpoch_ = 0;
    std::map<std::string, HookFn, std::less<>> hooks_;
};

}  // namespace engine

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

template <class T>
T* engine::Component::GetComponent() const {
    return object_->GetComponent<T>();
}

inline engine::Transform& engine::Component::transform() const {
    return object_->transform();
}
