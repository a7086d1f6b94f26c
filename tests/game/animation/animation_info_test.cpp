// AnimationInfo: the timing every tween of the game is given.

#include <set>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/common/animation/animation_info.h"
#include "tests/game/animation/animation_test_support.h"

namespace roadsquad::testing {
namespace {

class AnimationInfoTest : public AnimationWorld {
 protected:
  // A value tween from 0 to 1 set up by `info`, with its latest value in `value`.
  rs::Tween Play(const AnimationInfo& info, const rs::TweenId& id) {
    // The duration goes in when the tween is built; Setup then adds delay, curve and id. The tween
    // is returned so that tests can read its delay and elapsed time.
    return info.Setup(
        rs::Tweens::Value<float>(0.0f, 1.0f, info.duration, [this](float v) { value = v; }), id);
  }
  // -1 lies outside the tween's range of 0 to 1, so it shows that no update has arrived yet.
  float value = -1.0f;
};

TEST_F(AnimationInfoTest, DefaultsAreAFifthOfASecondLinearWithoutDelayInGameTime) {
  const AnimationInfo info;
  EXPECT_FALSE(info.isRandomDelay);
  EXPECT_FLOAT_EQ(info.delay, 0.0f);
  EXPECT_FLOAT_EQ(info.duration, 0.2f);
  EXPECT_FALSE(info.isNeedIgnoreTimeScale);
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_NEAR(info.curve.Evaluate(t), t, 1e-5f);
}

TEST_F(AnimationInfoTest, SetupGivesTheDelayTheCurveAndTheId) {
  AnimationInfo info = Timing(0.4f, 0.2f);
  info.curve = rs::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Only the address matters, as the tween's id.
  int owner = 7;
  rs::Tween tween = Play(info, &owner);
  EXPECT_FLOAT_EQ(tween.Delay(), 0.2f);
  EXPECT_TRUE(rs::Tweens::IsTweening(&owner));

  StepFor(0.1);
  EXPECT_FLOAT_EQ(value, -1.0f) << "still in its delay";
  StepFor(0.2);
  // Elapsed() includes the delay, so that is taken off first: at 0.3 s the progress is (0.3 - 0.2)
  // / 0.4 = 0.25.
  const float progress = static_cast<float>((tween.Elapsed() - 0.2) / 0.4);
  // An ease in and out meets the straight line at the start, middle and end. Between these bounds
  // the two are far enough apart to tell which one was used.
  ASSERT_GT(progress, 0.1f);
  ASSERT_LT(progress, 0.5f);
  EXPECT_NEAR(value, info.curve.Evaluate(progress), 1e-3f);
  EXPECT_GT(std::abs(value - progress), 0.05f) << "the curve is the ease, not a straight line";
  // 0.65 s in total is past the end at 0.6 s, so the tween has finished and its id is free again.
  StepFor(0.35);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(rs::Tweens::IsTweening(&owner));
}

TEST_F(AnimationInfoTest, RandomDelayIsDrawnFromTheRangeAtEachStart) {
  // A fixed seed gives the same draws on every run.
  rs::Random::InitState(11);
  // The fixed delay of 5 s lies outside the random range, so using it by mistake would fail at
  // once.
  AnimationInfo info = Timing(0.2f, /*delay=*/5.0f);
  info.isRandomDelay = true;
  info.minMaxDelay = MinMaxValue(0.5f, 1.0f);
  std::set<float> delays;
  for (int i = 0; i < 20; ++i) {
    const float delay = Play(info, "random").Delay();
    EXPECT_GE(delay, 0.5f);
    EXPECT_LE(delay, 1.0f);
    delays.insert(delay);
  }
  EXPECT_GT(delays.size(), 10u) << "each start draws again";
}

TEST_F(AnimationInfoTest, TimeScaleModeDecidesWhetherAPauseStopsTheTween) {
  AnimationInfo scaled = Timing(0.2f);
  AnimationInfo unscaled = Timing(0.2f);
  unscaled.isNeedIgnoreTimeScale = true;
  float scaledValue = 0, unscaledValue = 0;
  scaled.Setup(rs::Tweens::Value<float>(0.0f, 1.0f, 0.2f, [&](float v) { scaledValue = v; }), "s");
  unscaled.Setup(rs::Tweens::Value<float>(0.0f, 1.0f, 0.2f, [&](float v) { unscaledValue = v; }),
                 "u");
  // Scaled time stands still from here, while the other tween runs on real frame time.
  rs::Time::SetTimeScale(0.0f);
  StepFor(0.5);
  EXPECT_FLOAT_EQ(scaledValue, 0.0f);
  EXPECT_FLOAT_EQ(unscaledValue, 1.0f);
  // The time scale is global, so it is put back.
  rs::Time::SetTimeScale(1.0f);
}

TEST_F(AnimationInfoTest, ACurveWithoutKeysEasesLinearlyInsteadOfFreezing) {
  AnimationInfo info = Timing(0.4f);
  info.curve = rs::AnimationCurve();
  rs::Tween tween = Play(info, "empty");
  StepFor(0.2);
  // With no keys to evaluate, the value must equal the plain progress, about 0.5 at 0.2 s of 0.4
  // s.
  EXPECT_NEAR(value, static_cast<float>(tween.Elapsed() / 0.4), 1e-3f);
  EXPECT_GT(value, 0.2f);
  StepFor(0.25);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace roadsquad::testing
