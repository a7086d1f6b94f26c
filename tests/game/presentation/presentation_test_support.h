#pragma once
// Shared pieces of the unit presentation tests: a world stepped in 50 ms frames.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

inline constexpr float kFrame = 0.05f;

class PresentationWorld : public rs::testing::TestWorld {
 protected:
  void Step(int frames = 1) { StepFrames(frames, kFrame); }
  void StepFor(double seconds) { StepSeconds(seconds, kFrame); }
};

}  // namespace roadsquad::testing
