/*
 * These tests check what a looping tween shows at each moment, how often its callbacks fire, and
 * how delay, completion and restart work with loops. Probes run linearly from 0 to 4 over 1 s, so
 * one quarter-second frame moves the value by 1. Tests that loop over cases reset the engine for
 * each one, and longer frames need the frame time cap raised first.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_test_support.h"

namespace rs::testing {
namespace {

// Quarter-second frames are exact in floats, so values can be compared at loop boundaries.
constexpr float QUARTER = 0.25f;

class TweenLoopsTest : public TweenWorld {};

struct LoopCase {
  LoopType type;
  int loops;
  std::vector<float> valuesEachQuarter;  // a 1 s tween from 0 to 4, linear
};

TEST_F(TweenLoopsTest, LoopTypesPlayTheirWay) {
  // At a loop boundary Restart already shows the next loop's 0, Yoyo shows the turning point, and
  // Incremental carries on from 4 up to 12. A repeated last number is a frame after the end, where
  // the value must hold.
  const LoopCase cases[] = {
      {LoopType::Restart, 2, {1, 2, 3, 0, 1, 2, 3, 4, 4}},
      {LoopType::Yoyo, 2, {1, 2, 3, 4, 3, 2, 1, 0, 0}},
      {LoopType::Yoyo, 3, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}},
      {LoopType::Incremental, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12}},
  };
  for (const auto& c : cases) {
    Engine::Reset();
    SceneManager::CreateScene("Test");
    Probe probe;
    int steps = 0, completes = 0;
    probe.To(4, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completes;
    });
    for (size_t i = 0; i < c.valuesEachQuarter.size(); ++i) {
      StepFrame(QUARTER);
      EXPECT_NEAR(probe.value, c.valuesEachQuarter[i], 1e-5f)
          << EnumNames<LoopType>::names[static_cast<int>(c.type)] << " x" << c.loops << " after "
          << (i + 1) * QUARTER;
    }
    // The last loop counts as a step too, so two loops give two step callbacks but one complete.
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenLoopsTest, StepCompleteFiresForEveryLoopPassedInOneFrame) {
  // Raises the cap on a single frame's time so that the 0.35 s step arrives whole.
  Time::SetMaximumDeltaTime(10);
  Probe probe;
  int steps = 0;
  Tween t = probe.To(1, 0.1f).SetLoops(-1).OnStepComplete([&] { ++steps; });
  // 0.35 s over 0.1 s loops is three full loops and half of the fourth, hence three callbacks and
  // a value of 0.5.
  StepFrame(0.35f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(t.CompletedLoops(), 3);
  EXPECT_NEAR(probe.value, 0.5f, 1e-4f);
}

TEST_F(TweenLoopsTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  Probe probe;
  int completes = 0;
  Tween t = probe.To(4, 1.0f).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completes; });
  for (int i = 0; i < 10; ++i) StepFrame(QUARTER);  // 2.5 s: in the third loop
  // Two loops add 8 and half of the third adds 2. Completing goes on to the end of that third
  // loop, at 12.
  EXPECT_NEAR(probe.value, 10.0f, 1e-5f);
  t.Complete();
  EXPECT_NEAR(probe.value, 12.0f, 1e-5f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLoopsTest, LoopsAfterTheDelayDoNotWaitAgain) {
  Probe probe;
  probe.To(4, 1.0f).SetDelay(0.5f).SetLoops(2);
  for (int i = 0; i < 6; ++i) StepFrame(QUARTER);  // 0.5 delay + 1 s: second loop just began
  EXPECT_NEAR(probe.value, 0.0f, 1e-5f);
  // At 1.75 s the second loop is a quarter done. If the delay came again, the value would still be
  // 0.
  StepFrame(QUARTER);
  EXPECT_NEAR(probe.value, 1.0f, 1e-5f);
}

TEST_F(TweenLoopsTest, RestartReplaysFromTheStartValueAndDelay) {
  Probe probe;
  int starts = 0, completes = 0;
  // With auto kill off, the finished tween stays alive. Otherwise the handle would be dead by the
  // time Restart is called.
  Tween t = probe.To(4, 1.0f)
                .SetDelay(0.5f)
                .SetAutoKill(false)
                .OnStart([&] { ++starts; })
                .OnComplete([&] { ++completes; });
  StepSeconds(2);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(probe.value, 4.0f);
  // The value goes back to 0 at once, before a frame has run.
  t.Restart();
  EXPECT_EQ(probe.value, 0.0f);
  StepFrame(QUARTER);
  StepFrame(QUARTER);
  EXPECT_EQ(probe.value, 0.0f);  // waiting out the delay again
  StepFrame(QUARTER);
  EXPECT_NEAR(probe.value, 1.0f, 1e-5f);
  StepSeconds(1);
  // The start callback belongs to the tween's first run and does not repeat on a restart, while
  // complete fires once per run.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 2);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLoopsTest, RotationsLoopIncrementally) {
  auto* spinner = MakeObject("Spinner")->transform();
  Tweens::Rotate(spinner, Vector3(0, 90, 0), 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(4, LoopType::Incremental);
  StepFrame(QUARTER);
  // One frame and then ten make 2.75 s, and 2.75 times 90 degrees is 247.5.
  StepFrames(10, 0.25f);  // 2.75 s
  EXPECT_NEAR(math::Angle(spinner->rotation(), math::Euler(0, 247.5f, 0)), 0.0f, 0.2f);
  StepSeconds(2);
  EXPECT_NEAR(math::Angle(spinner->rotation(), math::kIdentity), 0.0f, 0.2f);  // four quarter turns
}

}  // namespace
}  // namespace rs::testing
