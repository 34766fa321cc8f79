/*
 * Takes a component through waking, enabling, starting and disabling, with a flag per step so that
 * none is delivered twice in a row. Changes to the enabled state go through RefreshEnabled, which
 * compares what should hold with what was last delivered. Delayed calls sit in a list shared by
 * all components and are matched by instance id.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/detail/Guard.hpp"
#include "engine/core/detail/Runtime.hpp"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
    return object_->name();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake has run this delivers nothing; RunAwake refreshes again and picks up the stored
    // value.
    ComponentAccess::RefreshEnabled(*this);
}

bool Component::CallHook(std::string_view name, const HookArg& arg) {
    auto it = hooks_.find(name);
    if (it == hooks_.end()) return false;
    auto fn = it->second;  // the hook may replace itself
    fn(arg);
    return true;
}

void Component::Invoke(std::string name, float delay, float repeat) {
    FARM_GUARD_ENGINE();
    auto& rt = RT();
    rt.invokes.push_back(DelayedCall{Ref<Component>(this), std::move(name), rt.time + delay, repeat});
}

void Component::CancelInvoke(std::string_view name) {
    if (!HasRT()) return;
    // Entries are marked, not erased, so cancelling never shifts the list.
    for (auto& d : RT().invokes)
        if (d.target.Id() == InstanceId() && d.name == name) d.cancelled = true;
}

void Component::CancelInvoke() {
    if (!HasRT()) return;
    for (auto& d : RT().invokes)
        if (d.target.Id() == InstanceId()) d.cancelled = true;
}

bool Component::IsInvoking(std::string_view name) const {
    if (!HasRT()) return false;
    for (auto& d : RT().invokes)
        if (d.target.Id() == InstanceId() && d.name == name && !d.cancelled) return true;
    return false;
}

// ---- lifecycle ----

bool ComponentAccess::WantsEnabled(const Component& c) {
    return c.awoken_ && c.enabled_ && !c.destroying_ && c.object_->activeInHierarchy();
}

void ComponentAccess::RunAwake(Component& c) {
    if (c.awoken_ || c.destroying_) return;
    c.awoken_ = true;
    // Awake may destroy this component, so the reference is tested before any member of c is read.
    // It is tested again after RefreshEnabled, since OnEnable can do the same.
    Ref<Component> self(&c);
    c.Awake();
    if (!self || c.destroying_) return;
    RefreshEnabled(c);
    if (self) RT().pendingStart.push_back(self);
}

void ComponentAccess::RefreshEnabled(Component& c) {
    bool want = WantsEnabled(c);
    if (want && !c.enabledCalled_) {
        // Set before the callback: if OnEnable calls SetEnabled(false), the nested refresh sees
        // the flag and delivers OnDisable at once.
        c.enabledCalled_ = true;
        c.OnEnable();
    } else if (!want && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

bool ComponentAccess::Started(const Component& c) {
    return c.started_;
}
void ComponentAccess::Start(Component& c) {
    if (c.started_) return;
    // Set first, so a nested call during Start returns early.
    c.started_ = true;
    c.Start();
}
void ComponentAccess::FixedUpdate(Component& c) {
    c.FixedUpdate();
}
void ComponentAccess::Update(Component& c) {
    c.Update();
}
void ComponentAccess::LateUpdate(Component& c) {
    c.LateUpdate();
}
void ComponentAccess::OnGUI(Component& c) {
    c.OnGUI();
}
void ComponentAccess::OnApplicationQuit(Component& c) {
    c.OnApplicationQuit();
}

}  // namespace engine
