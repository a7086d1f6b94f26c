/*
 * Supplies the timing queries and tween control that show/hide animations share, leaving the
 * motion itself to the derived Show and Hide. A side that is switched off counts as 0 seconds, so
 * it cannot set the length of a list of animations played together.
 */
#include "game/common/animation/base_animation.h"

namespace roadsquad {

float BaseAnimation::ShowTime() const {
  return useShow ? showUiAnimationInfo.duration + showUiAnimationInfo.delay : 0.0f;
}

float BaseAnimation::ShowDelay() const {
  return useShow ? showUiAnimationInfo.delay : 0.0f;
}

const AnimationInfo& BaseAnimation::HideUiAnimationInfo() const {
  // HideTime and HideDelay read their timing through here, so with useAsShow a show side of 0.3 s
  // plus 0.1 s delay also gives a HideTime of 0.4.
  return useAsShow ? showUiAnimationInfo : hideUiAnimationInfo;
}

float BaseAnimation::HideTime() const {
  if (!useHide) return 0.0f;
  const AnimationInfo& info = HideUiAnimationInfo();
  return info.duration + info.delay;
}

float BaseAnimation::HideDelay() const {
  return useHide ? HideUiAnimationInfo().delay : 0.0f;
}

void BaseAnimation::Stop() {
  rs::Tweens::Kill(this);
}

void BaseAnimation::Complete() {
  rs::Tweens::Complete(this, /*withCallbacks=*/false);
}

void BaseAnimation::Play() {
  // The component may be destroyed before the show ends, so the callback holds a handle and checks
  // it instead of capturing this.
  rs::Ref<BaseAnimation> self(this);
  Show(false, [self] {
    if (BaseAnimation* animation = self.Get()) animation->Hide(false, nullptr);
  });
}

void BaseAnimation::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("useShow", useShow);
  v.Field("showUiAnimationInfo", showUiAnimationInfo);
  v.Field("useHide", useHide);
  v.Field("useAsShow", useAsShow);
  v.Field("hideUiAnimationInfo", hideUiAnimationInfo);
}

}  // namespace roadsquad
