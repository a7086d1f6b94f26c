/*
 * Scales a button down on press and back to 1 on release, sharing the object's scale with an
 * optional breathing loop. The two must take turns: a press stops the loop before its own tween
 * starts, and the loop starts again only once the release tween has completed. Awake looks the
 * loop up once.
 */
#include "game/common/animation/pressed_button_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace roadsquad {

void PressedButtonAnimation::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("pressedDownScale", pressedDownScale);
  v.Field("pressedAnimationInfo", pressedAnimationInfo);
  v.Field("unpressedAnimationInfo", unpressedAnimationInfo);
  v.Field("isAnimationLocked", isAnimationLocked_);
}

void PressedButtonAnimation::Awake() {
  loopScaleButtonAnimation_ = GetComponent<LoopScaleButtonAnimation>();
}

void PressedButtonAnimation::SetIsAnimationLocked(bool locked) {
  isAnimationLocked_ = locked;
  // Unlocking only clears the flag; no tween is started until the next pointer event.
  if (locked) rs::Tweens::Kill(this);
}

void PressedButtonAnimation::OnPointerDown(rs::PointerEventData& eventData) {
  if (isAnimationLocked_) return;
  if (LoopScaleButtonAnimation* loop = loopScaleButtonAnimation_.Get()) loop->StopAnimation();
  // This also ends a release still springing back, whose completion would otherwise restart the
  // loop under the pressed finger.
  rs::Tweens::Kill(this);
  pressedAnimationInfo.Setup(
      rs::Tweens::Scale(transform(), pressedDownScale, pressedAnimationInfo.duration), this);
}

void PressedButtonAnimation::OnPointerUp(rs::PointerEventData& eventData) {
  if (isAnimationLocked_) return;
  rs::Tweens::Kill(this);
  rs::Ref<PressedButtonAnimation> self(this);
  unpressedAnimationInfo
      .Setup(rs::Tweens::Scale(transform(), 1.0f, unpressedAnimationInfo.duration), this)
      .OnComplete([self] {
        PressedButtonAnimation* press = self.Get();
        if (!press) return;
        if (LoopScaleButtonAnimation* loop = press->loopScaleButtonAnimation_.Get())
          loop->StartAnimation();
      });
}

void PressedButtonAnimation::OnDestroy() {
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
