#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Animator;
class TweenScale;
}  // namespace engine
class CamereaTest;

// What the farm's creatures share: their animator, their squash tween and the farm camera, whose
// hold list keeps it from closing in on an idle vehicle while a creature is in view.
class SceneryCreature : public engine::Component {
protected:
    void SetFlag(std::string_view name, bool on);
    void Trigger(std::string_view name);
    static float StepTime();
    // A whole number of seconds from lo to hi, both included.
    static float RandSeconds(int lo, int hi);
    void SetScale(engine::Vec3 s);
    float ScaleX() const;
    // Moves by a direction (normalised) times speed times the step time, along the object's own axes.
    void MoveToward(engine::Vec3 dir, float speed);
    // The squash of a tap: the scale tween from the upright (or mirrored) scale to `right`/`left`.
    void Squash(engine::Vec2 right, engine::Vec2 left);
    void AskDriverBeHappy();
    // The farm camera's hold list: objects that keep it from closing in while they are in view.
    void HoldCamera();
    void ReleaseCamera();
    bool IsHoldingCamera() const;
    void PlayOneShot(const std::vector<const char*>& clips);
    void PlayTracked(const std::vector<const char*>& clips);

    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::TweenScale> ScaleTween;
    engine::Ref<CamereaTest> CameraCtrl;
};
