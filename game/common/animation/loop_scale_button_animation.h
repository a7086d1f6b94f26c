#pragma once
// LoopScaleButtonAnimation: a button that breathes: its scale follows the info's curve times
// beginScale, cycle after cycle, each cycle after the info's delay. Pressing the button
// (PressedButtonAnimation) stops it and releasing starts it again. It only starts on an active
// object.

#include "game/common/animation/base_loop_animation.h"

namespace roadsquad {

class LoopScaleButtonAnimation : public BaseLoopAnimation {
  RS_COMPONENT(LoopScaleButtonAnimation)

 public:
  float beginScale = 1.0f;
  AnimationInfo animationInfo;

  void StartAnimation() override;
  void StopAnimation() override;
  bool IsRunning() const { return IsRoutineRunning(); }

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
