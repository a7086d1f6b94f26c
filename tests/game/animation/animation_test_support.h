#pragma once
// Shared pieces of the animation tests: a world stepped in 50 ms frames, UI objects, and a
// loop animation that only records whether it runs.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/common/animation/base_loop_animation.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

inline constexpr float kFrame = 0.05f;

// Runs while started, stops when stopped; counts both.
class RecordingLoop : public BaseLoopAnimation {
  RS_COMPONENT(RecordingLoop)

 public:
  int starts = 0;
  int stops = 0;
  void StartAnimation() override {
    ++starts;
    isAnimationStopped = false;
  }
  void StopAnimation() override {
    ++stops;
    isAnimationStopped = true;
  }
};

class AnimationWorld : public rs::testing::TestWorld {
 protected:
  void Step(int frames = 1) { StepFrames(frames, kFrame); }
  // Frames of 50 ms until `seconds` have passed (rounded to whole frames).
  void StepFor(double seconds) { StepSeconds(seconds, kFrame); }

  static rs::GameObject* MakeObject(const std::string& name = "Widget") {
    return rs::GameObject::Create(name);
  }
  static rs::RectTransform* MakeRect(const std::string& name = "Panel") {
    return rs::RectTransform::Create(name);
  }
  static rs::UiImage* MakeImage(const std::string& name = "Image") {
    return MakeRect(name)->gameObject()->AddComponent<rs::UiImage>();
  }
  // A timing without delay, linear, in game time.
  static AnimationInfo Timing(float duration, float delay = 0.0f) {
    AnimationInfo info;
    info.duration = duration;
    info.delay = delay;
    return info;
  }
};

}  // namespace roadsquad::testing
