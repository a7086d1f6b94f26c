/*
 * Sways a rectangle about the anchored position it has when the loop starts. StartAnimation
 * records that position and runs a routine whose lambda places the rectangle for each curve value;
 * StopAnimation raises the stop flag and ends the routine.
 */
#include "game/common/animation/loop_local_move_ui_animation.h"

#include "engine/tween/tween.h"

namespace roadsquad {

void LoopLocalMoveUiAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseLoopAnimation::VisitFields(v);
  v.Field("offset", offset);
  v.Field("animationInfo", animationInfo);
  v.Field("beginPosition", beginPosition);
  v.Field("endPosition", endPosition);
  v.Field("rectTransform", rectTransform);
}

rs::RectTransform* LoopLocalMoveUiAnimation::Rect() const {
  if (rs::RectTransform* rect = rectTransform.Get()) return rect;
  return dynamic_cast<rs::RectTransform*>(transform());
}

void LoopLocalMoveUiAnimation::StartAnimation() {
  isAnimationStopped = false;
  rs::RectTransform* rect = Rect();
  if (!rect) return;
  // Place the rectangle before starting the loop: a move made while it runs is overwritten at the
  // next step.
  beginPosition = rect->anchoredPosition();
  rs::Ref<rs::RectTransform> ref(rect);
  // Each cycle starts from the same place, so a curve that ends away from 0 never drifts.
  RunRoutine(PlayCycles(&animationInfo, nullptr, [this, ref](float value) {
    // From (10, 20) with offset (0, 30), a curve value of 0.5 gives (10, 35). The offset is read
    // at each step, so a change shows during the loop.
    if (rs::RectTransform* r = ref.Get()) r->SetAnchoredPosition(beginPosition + offset * value);
  }));
}

void LoopLocalMoveUiAnimation::StopAnimation() {
  isAnimationStopped = true;
  StopRunningRoutine();
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
