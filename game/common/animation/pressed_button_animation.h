#pragma once
// PressedButtonAnimation: press feedback of a button: it shrinks to pressedDownScale while the
// finger is down and springs back to 1 when it lifts. A breathing loop (LoopScaleButtonAnimation)
// on the same object pauses during the press and starts again after the release. Locking the
// animation (a disabled button) ignores presses and stops what is playing.

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "game/common/animation/animation_info.h"
#include "game/common/animation/loop_scale_button_animation.h"

namespace roadsquad {

class PressedButtonAnimation : public rs::Component,
                               public rs::IPointerDownHandler,
                               public rs::IPointerUpHandler {
  RS_COMPONENT(PressedButtonAnimation)

 public:
  float pressedDownScale = 0.9f;
  AnimationInfo pressedAnimationInfo;
  AnimationInfo unpressedAnimationInfo;

  bool IsAnimationLocked() const { return isAnimationLocked_; }
  void SetIsAnimationLocked(bool locked);
  LoopScaleButtonAnimation* loopScaleButtonAnimation() const {
    return loopScaleButtonAnimation_.Get();
  }

  void OnPointerDown(rs::PointerEventData& eventData) override;
  void OnPointerUp(rs::PointerEventData& eventData) override;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  bool isAnimationLocked_ = false;
  rs::Ref<LoopScaleButtonAnimation> loopScaleButtonAnimation_;
};

}  // namespace roadsquad
