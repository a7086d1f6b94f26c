#pragma once
// ScaleAnimation: shows an object by scaling it to endScale and hides it by scaling it back to
// beginScale. With setInBegin the object starts hidden (at beginScale) and every show starts
// from there. The loop animations of its object wait while it is hidden and start once it has
// shown.

#include "game/common/animation/base_animation.h"
#include "game/common/animation/base_loop_animation.h"

namespace roadsquad {

class ScaleAnimation : public BaseAnimation {
  RS_COMPONENT(ScaleAnimation)

 public:
  bool setInBegin = false;
  float beginScale = 0.0f;
  float endScale = 1.0f;
  LoopAnimationList loopAnimations;

  void Show(bool isImmediately, AnimationCallback callback) override;
  void Hide(bool isImmediately, AnimationCallback callback) override;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace roadsquad
