/*
 * Drives one image's alpha from the base class's cycle routine, which calls back into SetAlpha
 * with beginAlpha or with the current curve value. StopAnimation ends that routine and kills the
 * tweens held under this id.
 */
#include "game/common/animation/whitening_ui_animation.h"

#include "engine/tween/tween.h"

namespace roadsquad {

void WhiteningUiAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseLoopAnimation::VisitFields(v);
  v.Field("whiteningImage", whiteningImage);
  v.Field("beginAlpha", beginAlpha);
  v.Field("animationInfo", animationInfo);
  v.Field("newColor", newColor);
}

void WhiteningUiAnimation::SetAlpha(float alpha) {
  if (rs::UiImage* image = whiteningImage.Get()) {
    // Taking the image's current color first keeps its tint, so just the alpha changes.
    newColor = image->color().WithAlpha(alpha);
    image->SetColor(newColor);
  }
}

void WhiteningUiAnimation::StartAnimation() {
  isAnimationStopped = false;
  if (!whiteningImage) return;
  RunRoutine(PlayCycles(
      &animationInfo, [this] { SetAlpha(beginAlpha); }, [this](float value) { SetAlpha(value); }));
}

void WhiteningUiAnimation::StopAnimation() {
  isAnimationStopped = true;
  StopRunningRoutine();
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
