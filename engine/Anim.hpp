#pragma once
// Tweens, curves and the animator.
#include "engine/anim/AnimModule.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorOverrideController.hpp"
#include "engine/anim/TweenAlpha.hpp"
#include "engine/anim/TweenColor.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/anim/UITweener.hpp"
