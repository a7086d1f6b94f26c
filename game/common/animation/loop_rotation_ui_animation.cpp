/*
 * Turns the object by one of two routines, chosen when the animation starts: an endless spin or a
 * swing along a curve. A change of isPinPongAnimation therefore counts from the next start.
 * StopAnimation raises the flag that Spin tests and also ends the running routine.
 */
#include "game/common/animation/loop_rotation_ui_animation.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace roadsquad {

void LoopRotationUIAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseLoopAnimation::VisitFields(v);
  v.Field("isPinPongAnimation", isPinPongAnimation);
  v.Field("speed", speed);
  v.Field("delay", delay);
  v.Field("maxAngle", maxAngle);
  v.Field("rotateAnimationInfo", rotateAnimationInfo);
}

void LoopRotationUIAnimation::StartAnimation() {
  isAnimationStopped = false;
  beginEulerAngle = transform()->localEulerAngles();
  zAngleOffset = beginEulerAngle.z - maxAngle;
  if (!isPinPongAnimation) {
    RunRoutine(Spin());
    return;
  }
  RunRoutine(PlayCycles(&rotateAnimationInfo, nullptr, [this](float value) {
    transform()->SetLocalEulerAngles(
        {beginEulerAngle.x, beginEulerAngle.y, beginEulerAngle.z + value * zAngleOffset});
  }));
}

rs::Routine LoopRotationUIAnimation::Spin() {
  float waited = 0.0f;
  // Whole frames are counted: with delay 0.5 and frames of 0.2 seconds the spin begins after the
  // third, at 0.6. A delay of 0 turns the object at once.
  while (waited < delay) {
    co_await rs::NextFrame();
    if (isAnimationStopped) co_return;
    waited += rs::Time::deltaTime();
  }
  while (!isAnimationStopped) {
    // Each step builds on the current rotation, so speed 6 makes a full turn in 60 frames,
    // whatever their length.
    transform()->SetLocalRotation(transform()->localRotation() * rs::math::Euler(0, 0, speed));
    co_await rs::NextFrame();
  }
}

void LoopRotationUIAnimation::StopAnimation() {
  isAnimationStopped = true;
  StopRunningRoutine();
}

}  // namespace roadsquad
