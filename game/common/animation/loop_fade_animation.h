#pragma once
// LoopFadeAnimation: a graphic that pulses in and out: its alpha follows the info's curve times
// beginFade, cycle after cycle, keeping the colour it had when the loop started. Works on the
// linked graphic, or on its own object's.

#include "engine/ui/graphic.h"
#include "game/common/animation/base_loop_animation.h"

namespace roadsquad {

class LoopFadeAnimation : public BaseLoopAnimation {
  RS_COMPONENT(LoopFadeAnimation)

 public:
  float beginFade = 1.0f;
  AnimationInfo animationInfo;
  rs::Ref<rs::Graphic> graphic;

  void StartAnimation() override;
  void StopAnimation() override;
  bool IsRunning() const { return IsRoutineRunning(); }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  rs::Graphic* Target() const;
};

}  // namespace roadsquad
