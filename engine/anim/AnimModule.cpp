/*
 * Keeps lists of the running tweens and animators and advances them once a frame. Items join
 * through Track, and Walk calls each live one and then drops those that have died or stopped. A
 * new item that arrives during a walk of its own list waits in a pending list until that walk
 * ends.
 */
#include "engine/anim/AnimModule.hpp"

#include <algorithm>
#include <cassert>

#include "engine/anim/Animator.hpp"
#include "engine/anim/UITweener.hpp"
#include "engine/anim/detail/AnimJson.hpp"

namespace engine {

namespace {
AnimModule* g_module = nullptr;
}

AnimModule::AnimModule() {
    assert(!g_module && "one anim module per engine");
    g_module = this;
    detail::RegisterAnimLoaders();
}

AnimModule::~AnimModule() {
    // Cleared only by the instance it points to; afterwards Track does nothing.
    if (g_module == this) g_module = nullptr;
}

AnimModule* AnimModule::Instance() {
    return g_module;
}

// The flag is set even for a pending item, so enabling it twice in one walk cannot list it twice.
// Pending items keep the vector from growing or shifting under Walk's index, and they get their
// first advance in the next walk.
template <class T>
void AnimModule::Add(Registry<T>& r, T& item) {
    if (item.tracked_) return;
    item.tracked_ = true;
    Ref<T> ref(&item);
    if (r.walking) {
        r.pending.push_back(ref);
        return;
    }
    // Creation order (ids only grow), so a newly made item usually lands at the end.
    auto at = std::upper_bound(r.items.begin(), r.items.end(), ref,
                               [](const Ref<T>& a, const Ref<T>& b) { return a.Id() < b.Id(); });
    r.items.insert(at, ref);
}

template <class T, class Fn>
void AnimModule::Walk(Registry<T>& r, Fn&& fn) {
    r.walking = true;
    for (std::size_t i = 0; i < r.items.size(); ++i) {
        T* item = r.items[i].get();
        if (item && item->isActiveAndEnabled()) fn(*item);
    }
    r.walking = false;
    // Drop what died or stopped; a stopped item tracks itself again when it is next enabled.
    std::erase_if(r.items, [](const Ref<T>& ref) {
        T* item = ref.get();
        if (item && item->isActiveAndEnabled()) return false;
        // Without this reset Add would return early and the item could never be listed again.
        if (item) item->tracked_ = false;
        return true;
    });
    if (!r.pending.empty()) {
        r.items.insert(r.items.end(), r.pending.begin(), r.pending.end());
        r.pending.clear();
        // Pending items were appended in the order they were enabled, so creation order has to be
        // restored.
        std::sort(r.items.begin(), r.items.end(),
                  [](const Ref<T>& a, const Ref<T>& b) { return a.Id() < b.Id(); });
    }
}

void AnimModule::Track(UITweener& t) {
    if (g_module) Add(g_module->tweens_, t);
}

void AnimModule::Track(Animator& a) {
    if (g_module) Add(g_module->animators_, a);
}

void AnimModule::OnAnimate(float dt, float unscaledDt) {
    Walk(tweens_, [&](UITweener& t) { t.Advance(t.ignoreTimeScale ? unscaledDt : dt); });
    Walk(animators_,
         [&](Animator& a) { a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt); });
}

}  // namespace engine
