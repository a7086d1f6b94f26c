#pragma once
// FadeAnimation: shows UI graphics by fading their alpha to endAlpha and hides them by fading
// back to beginAlpha, switching the graphics on for the show and off once hidden (when
// isNeedEnableComponent). Works on the listed graphics, or on the graphic of its own object
// when the list is empty. Each graphic has its own tween and its own completion: a callback
// given to Show or Hide runs once per graphic.

#include <vector>

#include "engine/ui/graphic.h"
#include "game/common/animation/base_animation.h"
#include "game/common/animation/base_loop_animation.h"

namespace roadsquad {

class FadeAnimation : public BaseAnimation {
  RS_COMPONENT(FadeAnimation)

 public:
  bool setInBegin = false;
  float beginAlpha = 0.0f;
  float endAlpha = 1.0f;
  bool isNeedEnableComponent = true;
  std::vector<rs::Ref<rs::Graphic>> graphics;
  LoopAnimationList loopAnimations;

  void Show(bool isImmediately, AnimationCallback callback) override;
  void Hide(bool isImmediately, AnimationCallback callback) override;

  // The graphics it fades now (the listed ones that exist, else its own object's).
  std::vector<rs::Graphic*> Targets() const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace roadsquad
