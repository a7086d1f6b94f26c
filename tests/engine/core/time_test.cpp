/*
 * Checks how frame time turns into fixed steps and into scaled and unscaled game time. StepCounter
 * counts its FixedUpdate calls, and the tests step frames of known length and compare the counts
 * and clocks.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

class StepCounter : public Component {
  RS_COMPONENT(StepCounter)
 public:
  int fixedSteps = 0;
  float fixedDelta = 0;
  void FixedUpdate() override {
    ++fixedSteps;
    // Inside FixedUpdate, deltaTime reads as the fixed step of 0.02 s, not the frame's length.
    fixedDelta = Time::deltaTime();
  }
};

class TimeTest : public testing::TestWorld {};

struct StepCase {
  float frameSeconds;
  int frames;
  int expectedSteps;
};

TEST_F(TimeTest, FixedStepCountsForFrameTimes) {
  const StepCase cases[] = {
      {0.02f, 10, 10},        // one step per frame
      {1.0f / 60.0f, 60, 50},  // 1 s of frames is 50 steps of 0.02 s
      {0.05f, 4, 10},         // 2.5 steps per frame
      {0.01f, 7, 3},          // 0.07 s
      {1.0f, 1, 16},          // a hitch is capped at the maximum step (1/3 s)
  };
  for (const auto& c : cases) {
    // Each row starts from a reset engine, so time left over from one row can't add a step to the
    // next. Part steps are carried over but not rounded up: 0.07 s holds 3.5 steps and gives 3,
    // and 1/3 s holds 16.67 and gives 16.
    Engine::Reset();
    SceneManager::CreateScene("Test");
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    StepFrame(0.0f);  // Start
    StepFrames(c.frames, c.frameSeconds);
    EXPECT_EQ(counter->fixedSteps, c.expectedSteps) << "frame " << c.frameSeconds << " x " << c.frames;
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
  }
}

TEST_F(TimeTest, TimeScaleZeroStopsScaledTimeOnly) {
  auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
  StepFrames(10);
  Time::SetTimeScale(0.0f);
  const double scaledBefore = Time::time();
  const double unscaledBefore = Time::unscaledTime();
  const int stepsBefore = counter->fixedSteps;
  StepFrames(30);
  EXPECT_EQ(Time::time(), scaledBefore);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 0.5, 1e-4);
  EXPECT_EQ(counter->fixedSteps, stepsBefore);
  Time::SetTimeScale(2.0f);
  StepFrames(30);  // 0.5 s real = 1 s game
  EXPECT_NEAR(Time::time() - scaledBefore, 1.0, 1e-4);
  // The first ten frames leave a third of a step over, and one more game second adds exactly 50
  // steps to that.
  EXPECT_EQ(counter->fixedSteps - stepsBefore, 50);
}

TEST_F(TimeTest, FrameCountAndNegativeScale) {
  StepFrames(3);
  EXPECT_EQ(Time::frameCount(), 3u);
  Time::SetTimeScale(-1.0f);
  // A negative scale is clamped to 0, so time can't run backwards.
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace rs
