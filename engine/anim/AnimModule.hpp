#pragma once
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class UITweener;
class Animator;

// Advances every active and enabled tween, then every animator, once per frame (frame phase 4,
// after the frame callbacks and routines). Tweens and animators run in creation order, so several
// tweens of one kind on one object apply in their component order. Registers the resource loaders
// for clips and controllers (JSON under assets/Animations/). One instance per engine.
class AnimModule : public Module {
public:
    AnimModule();
    ~AnimModule() override;

    static AnimModule* Instance();

    void OnAnimate(float dt, float unscaledDt) override;

    // Called by tweens and animators as they become enabled; idempotent.
    static void Track(UITweener& t);
    static void Track(Animator& a);

    std::size_t trackedTweens() const { return tweens_.items.size() + tweens_.pending.size(); }

private:
    template <class T>
    struct Registry {
        std::vector<Ref<T>> items;
        std::vector<Ref<T>> pending;  // enabled while the list was being walked
        bool walking = false;
    };
    template <class T>
    static void Add(Registry<T>& r, T& item);
    template <class T, class Fn>
    static void Walk(Registry<T>& r, Fn&& fn);

    Registry<UITweener> tweens_;
    Registry<Animator> animators_;
};

}  // namespace engine
