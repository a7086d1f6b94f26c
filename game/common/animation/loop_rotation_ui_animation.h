#pragma once
// LoopRotationUIAnimation: a UI element that turns about its z axis: either it spins without
// end (after `delay` seconds, `speed` degrees every frame: a loader's wheel) or, in ping-pong
// mode, it swings between its rotation at the start and `maxAngle` along the info's curve.

#include "game/common/animation/base_loop_animation.h"

namespace roadsquad {

class LoopRotationUIAnimation : public BaseLoopAnimation {
  RS_COMPONENT(LoopRotationUIAnimation)

 public:
  bool isPinPongAnimation = false;
  // Degrees per frame in spin mode.
  float speed = 0.0f;
  float delay = 0.0f;
  float maxAngle = 0.0f;
  AnimationInfo rotateAnimationInfo;
  // Recorded at every start.
  rs::Vector3 beginEulerAngle{0.0f};
  float zAngleOffset = 0.0f;

  void StartAnimation() override;
  void StopAnimation() override;
  bool IsRunning() const { return IsRoutineRunning(); }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  rs::Routine Spin();
};

}  // namespace roadsquad
