/*
 * Gives scenery creatures guarded access to their animator, squash tween, camera hold list, driver
 * and sounds. The animator, tween, camera and driver are looked up on every call, and when one is
 * absent the call does nothing, so a creature can lack any of them. Facing is carried by the sign
 * of the local x scale, which the squash has to preserve.
 */
#include "scenery/SceneryCreature.hpp"

#include <algorithm>
#include <cmath>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "field/CamereaTest.hpp"
#include "field/DriverAnimation.hpp"

void SceneryCreature::SetFlag(std::string_view name, bool on) {
    if (auto* a = Anim.get()) a->SetBool(name, on);
}

void SceneryCreature::Trigger(std::string_view name) {
    if (auto* a = Anim.get()) a->SetTrigger(name);
}

float SceneryCreature::StepTime() {
    return engine::Time::fixedDeltaTime();
}

float SceneryCreature::RandSeconds(int lo, int hi) {
    return static_cast<float>(engine::Random::Range(lo, hi));
}

void SceneryCreature::SetScale(engine::Vec3 s) {
    transform().SetLocalScale(s);
}

float SceneryCreature::ScaleX() const {
    return transform().localScale().x;
}

void SceneryCreature::MoveToward(engine::Vec3 dir, float speed) {
    // Dividing by the length makes speed independent of how long `dir` is: (3, 0, 4) at speed 2
    // with a 0.02 s step moves (0.024, 0, 0.032). A zero vector leaves before the division.
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len <= 0) return;
    transform().Translate(dir / len * (speed * StepTime()), engine::Space::Self);
}

void SceneryCreature::Squash(engine::Vec2 right, engine::Vec2 left) {
    auto* tween = ScaleTween.get();
    if (!tween) return;
    // A mirrored creature has to start and end on a negative x scale, or a tap would turn it
    // round.
    const bool upright = ScaleX() >= 0;
    tween->ResetToBeginning();
    tween->from = upright ? engine::Vec3(1, 1, 0) : engine::Vec3(-1, 1, 0);
    tween->to = engine::Vec3(upright ? right : left, 0);
    tween->PlayForward();
}

void SceneryCreature::AskDriverBeHappy() {
    if (auto* d = DriverAnimation::_instance.get()) d->BeHappy();
}

void SceneryCreature::HoldCamera() {
    auto* cam = CameraCtrl.get();
    // The membership test keeps one entry per creature, however often it asks.
    if (!cam || IsHoldingCamera()) return;
    cam->DontMoveGameObject.emplace_back(&gameObject());
}

void SceneryCreature::ReleaseCamera() {
    if (auto* cam = CameraCtrl.get())
        std::erase_if(cam->DontMoveGameObject, [this](const auto& g) { return g.get() == &gameObject(); });
}

bool SceneryCreature::IsHoldingCamera() const {
    auto* cam = CameraCtrl.get();
    return cam && std::any_of(cam->DontMoveGameObject.begin(), cam->DontMoveGameObject.end(),
                              [this](const auto& g) { return g.get() == &gameObject(); });
}

namespace {
// Needs a non-empty list, which both callers check. The upper bound is excluded, so three clips
// give indices 0 to 2.
const char* Pick(const std::vector<const char*>& clips) {
    return clips[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(clips.size())))];
}
}  // namespace

void SceneryCreature::PlayOneShot(const std::vector<const char*>& clips) {
    if (!clips.empty()) App::Audio()->PlayOneShot(Pick(clips), 1, 1);
}

void SceneryCreature::PlayTracked(const std::vector<const char*>& clips) {
    if (!clips.empty()) App::Audio()->Play(Pick(clips), false, 1, 1);
}
