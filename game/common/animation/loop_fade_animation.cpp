/*
 * Pulses a graphic's alpha through a routine that hands each curve value to a lambda.
 * StartAnimation captures the target and its colour, and StopAnimation raises the stop flag before
 * ending the routine.
 */
#include "game/common/animation/loop_fade_animation.h"

#include "engine/tween/tween.h"

namespace roadsquad {

void LoopFadeAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseLoopAnimation::VisitFields(v);
  v.Field("beginFade", beginFade);
  v.Field("animationInfo", animationInfo);
  v.Field("graphic", graphic);
}

rs::Graphic* LoopFadeAnimation::Target() const {
  if (rs::Graphic* linked = graphic.Get()) return linked;
  return GetComponent<rs::Graphic>();
}

void LoopFadeAnimation::StartAnimation() {
  isAnimationStopped = false;
  rs::Graphic* target = Target();
  if (!target) return;
  rs::Ref<rs::Graphic> ref(target);
  const rs::Color startColor = target->color();
  // With beginFade 0.8 a curve value of 0.5 gives alpha 0.4. Red, green and blue come from the
  // captured colour, so a tint set during the loop is overwritten at the next step.
  RunRoutine(PlayCycles(&animationInfo, nullptr, [this, ref, startColor](float value) {
    if (rs::Graphic* g = ref.Get()) g->SetColor(startColor.WithAlpha(value * beginFade));
  }));
}

void LoopFadeAnimation::StopAnimation() {
  isAnimationStopped = true;
  StopRunningRoutine();
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
