/*
 * Sets the object's scale from a curve, step by step, until StopAnimation raises the flag and ends
 * the routine.
 */
#include "game/common/animation/loop_scale_button_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace roadsquad {

void LoopScaleButtonAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseLoopAnimation::VisitFields(v);
  v.Field("beginScale", beginScale);
  v.Field("animationInfo", animationInfo);
}

void LoopScaleButtonAnimation::StartAnimation() {
  isAnimationStopped = false;
  // The stop flag is already cleared here although nothing runs; IsRunning asks the routine
  // instead.
  if (!gameObject()->activeInHierarchy()) return;
  RunRoutine(PlayCycles(&animationInfo, nullptr, [this](float value) {
    // The scale is replaced, not multiplied: beginScale 1.2 and a curve value of 0.5 give 0.6 on
    // each axis.
    transform()->SetLocalScale(rs::Vector3(value * beginScale));
  }));
}

void LoopScaleButtonAnimation::StopAnimation() {
  isAnimationStopped = true;
  StopRunningRoutine();
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
