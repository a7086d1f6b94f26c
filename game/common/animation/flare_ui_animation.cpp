/*
 * Slides a rectangle from corner to corner with two parallel tweens, one per axis, and repeats by
 * having a completion call StartAnimation again. A random delay is therefore drawn anew for each
 * sweep. The sweeps and the delayed first start carry this component as their id, so one call can
 * end them together.
 */
#include "game/common/animation/flare_ui_animation.h"

#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace roadsquad {

void FlareUiAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseLoopAnimation::VisitFields(v);
  v.Field("flareRectTransform", flareRectTransform);
  v.Field("startDelay", startDelay);
  v.Field("animationInfo", animationInfo);
  v.Field("minMaxPositionX", minMaxPositionX);
  v.Field("minMaxPositionY", minMaxPositionY);
}

void FlareUiAnimation::Start() {
  if (!beginOnStart) return;
  rs::Ref<FlareUiAnimation> self(this);
  rs::Tweens::CreateSequence().SetId(this).AppendInterval(startDelay).AppendCallback([self] {
    if (FlareUiAnimation* flare = self.Get()) flare->StartAnimation();
  });
}

void FlareUiAnimation::StartAnimation() {
  isAnimationStopped = false;
  rs::RectTransform* flare = flareRectTransform.Get();
  if (!flare) return;
  rs::Tweens::Kill(this);
  flare->SetAnchoredPosition({minMaxPositionX.minValue, minMaxPositionY.minValue});
  // Both axes wait the same delay, also when it is drawn at random.
  AnimationInfo timing = animationInfo;
  timing.isRandomDelay = false;
  timing.delay = animationInfo.StartDelay();
  timing.Setup(rs::UiTweens::AnchorPosY(flare, minMaxPositionY.maxValue, timing.duration), this);
  rs::Ref<FlareUiAnimation> self(this);
  // The completion hangs on the X tween alone. Both axes share one delay and one duration, so it
  // speaks for the pair; a second one would start the next sweep twice.
  timing.Setup(rs::UiTweens::AnchorPosX(flare, minMaxPositionX.maxValue, timing.duration), this)
      .OnComplete([self] {
        FlareUiAnimation* animation = self.Get();
        if (animation && !animation->isAnimationStopped) animation->StartAnimation();
      });
}

void FlareUiAnimation::StopAnimation() {
  // Set before the tweens are ended, so that a completion which still runs finds the flag and does
  // not chain another sweep.
  isAnimationStopped = true;
  rs::Tweens::Complete(this, /*withCallbacks=*/false);
}

void FlareUiAnimation::OnDestroy() {
  isAnimationStopped = true;
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
