/*
 * Switches the animator off at start and then follows the visibility callbacks; without an
 * animator, all three do nothing.
 */
#include "field/AutoAnimatorEnable.hpp"

#include "engine/anim/Animator.hpp"

void AutoAnimatorEnable::Start() {
    animator_ = GetComponent<engine::Animator>();
    if (animator_) animator_->SetEnabled(false);
}

void AutoAnimatorEnable::OnBecameVisible() {
    if (animator_) animator_->SetEnabled(true);
}

void AutoAnimatorEnable::OnBecameInvisible() {
    if (animator_) animator_->SetEnabled(false);
}
