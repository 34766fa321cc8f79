#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct ComponentAccess;

// Shared liveness record of an engine object; handles keep it alive after the object is gone.
struct Life {
    bool alive = true;
    std::uint64_t id = 0;
};

// Base of everything a scene owns (game objects and components). Not copyable.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return life_->id; }
    const std::shared_ptr<Life>& life() const { return life_; }
    // A token that expires when this object is destroyed (for owners outside the object model).
    // Handles (Ref) share the liveness record, so the token is a separate pointer only the object owns.
    std::weak_ptr<const void> LifeToken() const {
        if (!token_ && life_->alive) token_ = std::make_shared<char>();
        return token_;
    }

protected:
    // Marks the object dead for every handle; called on destruction (and early by Scene teardown).
    void MarkDead() {
        life_->alive = false;
        token_.reset();
    }

private:
    friend struct ComponentAccess;
    std::shared_ptr<Life> life_;
    mutable std::shared_ptr<const void> token_;
};

// A weak, generation-checked handle: reads as empty once its target is destroyed, never dangles.
// Equality, ordering and hashing use the target's stable id, so a Ref can key a map.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life_(p ? p->life() : nullptr), ptr_(p) {}
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when the handle was never set (as opposed to set and now dead).
    bool IsUnset() const { return life_ == nullptr; }
    std::uint64_t Id() const { return life_ ? life_->id : 0; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Id() == o.Id();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    template <class U>
    bool operator<(const Ref<U>& o) const {
        return Id() < o.Id();
    }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>{}(r.Id());
    }
};
