#pragma once
// WhiteningUiAnimation: a white overlay image that flashes over a button or an icon: its alpha
// is beginAlpha while each cycle waits, then follows the info's curve.

#include "engine/ui/ui_image.h"
#include "game/common/animation/base_loop_animation.h"

namespace roadsquad {

class WhiteningUiAnimation : public BaseLoopAnimation {
  RS_COMPONENT(WhiteningUiAnimation)

 public:
  rs::Ref<rs::UiImage> whiteningImage;
  float beginAlpha = 0.0f;
  AnimationInfo animationInfo;
  rs::Color newColor = rs::Color::White();

  void StartAnimation() override;
  void StopAnimation() override;
  bool IsRunning() const { return IsRoutineRunning(); }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void SetAlpha(float alpha);
};

}  // namespace roadsquad
