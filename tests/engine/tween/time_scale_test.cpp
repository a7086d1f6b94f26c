/*
 * Measures tween speed by counting frames: callbacks store Time::frameCount() and the tests
 * compare it with a count worked out by hand at 60 frames a second. The game time scale, a tween's
 * own scale and a speed-based duration are varied in turn, with linear easing so that progress can
 * be read straight from the value.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_test_support.h"

namespace rs::testing {
namespace {

class TweenTimeScaleTest : public TweenWorld {};

TEST_F(TweenTimeScaleTest, UnscaledTweensRunWhileTheGameIsFrozen) {
  Probe scaled, unscaled;
  int scaledUpdates = 0;
  uint64_t unscaledDoneAt = 0, delayedCallAt = 0;
  scaled.To(1, 1.0f).OnUpdate([&] { ++scaledUpdates; });
  unscaled.To(1, 1.0f).SetIgnoreTimeScale().OnComplete(
      [&] { unscaledDoneAt = Time::frameCount(); });
  Tweens::DelayedCall(
      0.5f, [&] { delayedCallAt = Time::frameCount(); }, true);
  StepFrames(15);
  Time::SetTimeScale(0);
  const int updatesBefore = scaledUpdates;
  const float scaledBefore = scaled.value;
  StepFrames(60);
  EXPECT_EQ(scaled.value, scaledBefore);
  EXPECT_EQ(scaledUpdates, updatesBefore);  // frozen tweens don't even report
  EXPECT_EQ(unscaledDoneAt, 60u);
  EXPECT_EQ(delayedCallAt, 30u);
  Time::SetTimeScale(1);
  // The scaled tween had used 15 of its 60 frames before the freeze, so 45 more finish it.
  StepFrames(45);
  EXPECT_EQ(scaled.value, 1.0f);
}

TEST_F(TweenTimeScaleTest, GameTimeScaleAndTheTweensOwnSpeedMultiply) {
  Probe normal, fast;
  uint64_t normalAt = 0, fastAt = 0;
  normal.To(1, 1.0f).OnComplete([&] { normalAt = Time::frameCount(); });
  fast.To(1, 1.0f).SetTimeScale(2).OnComplete([&] { fastAt = Time::frameCount(); });
  Time::SetTimeScale(0.5f);
  // At half speed a second takes 120 frames; the doubled tween gets 0.5 * 2 = 1 and needs 60.
  StepFrames(130);
  EXPECT_EQ(normalAt, 120u);
  EXPECT_EQ(fastAt, 60u);
}

TEST_F(TweenTimeScaleTest, SpeedCanChangeWhileRunning) {
  // A coin sped up by a touch finishes the rest of its flight faster.
  Probe probe;
  uint64_t doneAt = 0;
  Tween t = probe.To(1, 1.0f).OnComplete([&] { doneAt = Time::frameCount(); });
  StepFrames(30);
  t.SetTimeScale(4);
  StepFrames(10);
  // Half a second at speed 4 is 7.5 frames, so the tween ends on the eighth: 30 + 8.
  EXPECT_EQ(doneAt, 38u);  // the remaining half second in an eighth of a second
}

TEST_F(TweenTimeScaleTest, SpeedBasedTweensTakeTheirDurationFromTheDistance) {
  auto* t = MakeObject()->transform();
  uint64_t doneAt = 0;
  // With SetSpeedBased the 3.0f is units per second: 6 units take 2 s, or 120 frames.
  Tweens::Move(t, {0, 0, 6}, 3.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
    doneAt = Time::frameCount();
  });
  StepFrames(60);
  EXPECT_TRUE(math::NearlyEqual(t->position(), {0, 0, 3}));
  StepFrames(70);
  EXPECT_EQ(doneAt, 120u);
}

}  // namespace
}  // namespace rs::testing
