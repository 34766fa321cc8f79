#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

// A multicast event: subscribers are called in the order they were added. Removing a subscriber
// (also from inside a dispatch) is safe; a subscriber bound to an owner is dropped once the owner dies.
// Subscribers added during a dispatch are first called by the next dispatch. A handler may destroy
// the event itself (say, by destroying the component that holds it): the dispatch then stops there.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler fn) { return Push(std::move(fn), {}, false); }
    Id Add(const Object& owner, Handler fn) { return Push(std::move(fn), owner.LifeToken(), true); }
    void Remove(Id id) {
        for (auto& s : subs_)
            if (s.id == id) s.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& s : subs_)
            s.removed = true;
        Compact();
    }
    bool Empty() const {
        for (auto& s : subs_)
            if (!s.removed && !(s.owned && s.owner.expired())) return false;
        return true;
    }

    void Invoke(Args... args) {
        if (!alive_.p) alive_.p = std::make_shared<char>();
        const std::weak_ptr<char> alive = alive_.p;
        ++depth_;
        const std::size_t n = subs_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (subs_[i].removed) continue;
            if (subs_[i].owned && subs_[i].owner.expired()) {
                subs_[i].removed = true;
                continue;
            }
            Handler fn = subs_[i].fn;  // the handler may remove itself
            fn(args...);
            if (alive.expired()) return;
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Sub {
        Id id;
        Handler fn;
        std::weak_ptr<const void> owner;
        bool owned;
        bool removed = false;
    };
    Id Push(Handler fn, std::weak_ptr<const void> owner, bool owned) {
        Id id = ++next_;
        subs_.push_back(Sub{id, std::move(fn), std::move(owner), owned});
        return id;
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(subs_, [](const Sub& s) { return s.removed; });
    }
    // Expires with this event; a copy of the event gets its own.
    struct AliveToken {
        std::shared_ptr<char> p;
        AliveToken() = default;
        AliveToken(const AliveToken&) {}
        AliveToken& operator=(const AliveToken&) { return *this; }
    };
    std::vector<Sub> subs_;
    Id next_ = 0;
    int depth_ = 0;
    AliveToken alive_;
};

}  // namespace engine
