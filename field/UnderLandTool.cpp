/*
 * Moves a buried item through two ballistic flights, advanced once per fixed step. Contact with a
 * "LidiTool" collider looks up the bag and starts JumpOut; a tap afterwards starts FlyToBag, which
 * destroys the item on arrival. Both routines use flight_ and write the position, so they must not
 * run together.
 */
#include "field/UnderLandTool.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrTool.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/DriverAnimation.hpp"

void UnderLandTool::Awake() {
    // Taken from the resting place before anything moves the item: one at (5, 2) pops out to (4,
    // 1.7).
    popTarget_ = transform().position().xy() + engine::Vec2(-1, -0.3f);
    sprite_ = GetComponent<engine::SpriteRenderer>();
    scaleTween_ = GetComponent<engine::TweenScale>();
    AddHook("OnClick", [this] { OnClick(); });
}

void UnderLandTool::SetOrder(int order) {
    if (sprite_) sprite_->sortingOrder = order;
}

void UnderLandTool::OnTriggerEnter2D(engine::Collider2D& other) {
    Pop(other);
}

void UnderLandTool::OnTriggerStay2D(engine::Collider2D& other) {
    Pop(other);
}

void UnderLandTool::Pop(engine::Collider2D& other) {
    // Enter and stay contacts both arrive here, and popped_ lets only the first matching one start
    // the jump.
    if (popped_ || !other.gameObject().CompareTag("LidiTool")) return;
    if (auto* d = DriverAnimation::_instance.get()) d->BeScared();
    bag_ = engine::GameObject::Find("ToolsBag");
    StartRoutine("JumpOut", JumpOut(engine::Vec3(popTarget_, transform().position().z)));
    popped_ = true;
}

engine::Routine UnderLandTool::JumpOut(engine::Vec3 target) {
    App::Audio()->PlayOneShot("item_jump", 1, 1);
    if (sprite_) sprite_->SetEnabled(true);
    SetOrder(100);
    auto& tr = transform();
    flight_ = Ballistic::Toward(tr.position().xy(), target.xy(), time, g);
    const float dt = engine::Time::fixedDeltaTime();
    for (;;) {
        co_await engine::NextFixedStep{};
        tr.SetPosition(tr.position() + engine::Vec3(flight_.Step(dt), 0));
        // With a time of 1 and a fixed step of 0.02 the flight ends once 0.98 s have elapsed.
        // Setting the target directly then removes whatever distance the steps left over.
        if (flight_.elapsed >= time - dt) {
            tr.SetPosition(target);
            if (scaleTween_) scaleTween_->PlayForward();
            co_return;
        }
    }
}

void UnderLandTool::OnClick() {
    // The bounce answers every tap, including those that start no flight.
    App::Tool()->BounceStrong(gameObject(), 0, false);
    // Only an item out of the ground flies, and only once; a tap during the pop takes over from it.
    if (!popped_ || flying_ || !bag_) return;
    StopRoutine("JumpOut");
    flying_ = true;
    StartRoutine("FlyToBag", FlyToBag(bag_->transform().position()));
}

engine::Routine UnderLandTool::FlyToBag(engine::Vec3 target) {
    App::Audio()->PlayOneShot("item_click_3", 1, 1);
    if (scaleTween_) scaleTween_->SetEnabled(false);
    auto& tr = transform();
    if (bag_) tr.SetParent(&bag_->transform(), true);
    // The flight is aimed at the bag and carried along with it, so it lands in the bag however the
    // vehicle moves meanwhile (the bag's own motion is the vehicle's).
    engine::Vec3 bagAtTap = bag_ ? bag_->transform().position() : target;
    // rel is the offset from the bag and shrinks to zero. If the item starts 3 units left of the
    // bag and the bag moves 2 to the right meanwhile, aim moves by 2 as well and the item still
    // ends on the bag. The world position is set outright at each step, so the parent's motion is
    // not counted twice.
    engine::Vec2 rel = (tr.position() - target).xy();
    flight_ = Ballistic::Toward(rel, {0, 0}, time, g);
    const float z = tr.position().z;
    const float dt = engine::Time::fixedDeltaTime();
    for (;;) {
        co_await engine::NextFixedStep{};
        rel += flight_.Step(dt);
        // If the bag disappears, the shift becomes zero and the flight ends at the original
        // target.
        engine::Vec3 bagNow = bag_ ? bag_->transform().position() : bagAtTap;
        engine::Vec2 aim = target.xy() + (bagNow - bagAtTap).xy();
        tr.SetPosition(engine::Vec3(aim + rel, z));
        if (flight_.elapsed > 0.2f) SetOrder(18);
        if (flight_.elapsed >= time - dt) {
            App::Audio()->PlayOneShot("item_collect_1", 1, 1);
            if (auto* d = DriverAnimation::_instance.get()) d->BeHappy();
            engine::Destroy(gameObject());
            co_return;
        }
    }
}
