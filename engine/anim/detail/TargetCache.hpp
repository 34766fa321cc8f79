#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace engine::detail {

// Remembers the first component of an object that implements interface I (a colour or sprite
// target), weakly: once that component is gone the next lookup searches again.
template <class I>
class TargetCache {
public:
    I* Get(const GameObject& obj) {
        if (comp_) return target_;
        I* t = obj.GetComponent<I>();
        if (!t) return nullptr;
        comp_ = Ref<Component>(dynamic_cast<Component*>(t));
        target_ = t;
        everFound_ = true;
        return t;
    }
    // True once a target has been seen (a later miss means it was removed, not never there).
    bool everFound() const { return everFound_; }

private:
    Ref<Component> comp_;
    I* target_ = nullptr;
    bool everFound_ = false;
};

}  // namespace engine::detail
