/*
 * Checks the easing functions by direct evaluation and through running tweens. The direct tests
 * compare end points, known values, overshoot and the symmetry of in and out variants, several of
 * them looping over one shared list of eases. The tween tests step a simulated world in frames,
 * where 60 frames make up one second, and compare the value a tween has written so far.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/tween/tween_test_support.h"

namespace rs::testing {
namespace {

// Has to list each value of the enum. The count check in the first test fails when an ease is
// added there but not here.
constexpr Ease ALL_EASES[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

const char* NameOf(Ease e) {
  // Indexes the name table by the enum's numeric value, so the names must be in the same order as
  // the values, starting at zero.
  return EnumNames<Ease>::names[static_cast<int>(e)];
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  EXPECT_EQ(EnumNames<Ease>::count, static_cast<int>(std::size(ALL_EASES)));
  for (Ease e : ALL_EASES) {
    // Compared exactly, not within a tolerance: a tween must start and land precisely on its end
    // values, even for eases computed with sines or powers.
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f) << NameOf(e);
    EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f) << NameOf(e);
    // Progress outside 0..1 is held at the ends.
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f) << NameOf(e);
    EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f) << NameOf(e);
  }
}

struct Midpoint {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, KnownValuesInBetween) {
  const float s = DEFAULT_EASE_OVERSHOOT;
  // The expected values follow from the formulas. InOutQuad at 0.25 is half of InQuad at 0.5, so
  // 0.125, and at 0.75 it mirrors to 0.875. InBounce at 0.5 is 1 minus OutBounce at 0.5: 1 -
  // 0.765625 = 0.234375.
  const Midpoint cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * math::kPi)},
      {Ease::OutSine, 0.5f, std::sin(0.25f * math::kPi)},
      {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * math::kPi))},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, 0.25f * ((s + 1.0f) * 0.5f - s)},
      {Ease::OutBack, 0.5f, 1.0f - 0.25f * ((s + 1.0f) * 0.5f - s)},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutElastic, 0.075f, 1.0f},  // the first crossing of 1: sin(0) after the phase shift
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first touch of the ground
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << NameOf(c.ease) << " at " << c.t;
}

TEST(EaseTest, OvershootingEasesLeaveTheRangeAndTheOthersDoNot) {
  auto range = [](Ease e) {
    // Starts from the normal range, so the result differs from 0..1 only if one of the 1001
    // samples falls outside it.
    float lo = 0, hi = 1;
    for (int i = 0; i <= 1000; ++i) {
      const float v = EvaluateEase(e, i / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair<float, float>(lo, hi);
  };
  for (Ease e : ALL_EASES) {
    const auto [lo, hi] = range(e);
    // These may leave the range at either end: InBack dips below 0 near its start, while OutBack
    // rises above 1 near its end. The others get just enough slack for rounding.
    const bool overshoots = e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack ||
                            e == Ease::InElastic || e == Ease::OutElastic ||
                            e == Ease::InOutElastic;
    if (overshoots)
      EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << NameOf(e);
    else
      EXPECT_TRUE(lo >= -1e-6f && hi <= 1.0f + 1e-6f) << NameOf(e) << " " << lo << ".." << hi;
  }
  // A larger overshoot swings further.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, 3.0f), EvaluateEase(Ease::InBack, 0.3f));
}

TEST(EaseTest, InAndOutMirrorEachOther) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InQuad, Ease::OutQuad},      {Ease::InCubic, Ease::OutCubic},
      {Ease::InExpo, Ease::OutExpo},      {Ease::InCirc, Ease::OutCirc},
      {Ease::InBack, Ease::OutBack},      {Ease::InBounce, Ease::OutBounce},
      {Ease::InElastic, Ease::OutElastic}};
  // For InQuad at 0.1 this compares 0.01 with 1 - OutQuad(0.9) = 1 - 0.99. Points away from 0.5
  // matter, since there t and 1 - t differ.
  for (const auto& [in, out] : pairs)
    for (float t : {0.1f, 0.37f, 0.5f, 0.81f})
      EXPECT_NEAR(EvaluateEase(in, t), 1.0f - EvaluateEase(out, 1.0f - t), 1e-5f)
          << NameOf(in) << " at " << t;
}

class CurveEaseTest : public TweenWorld {};

TEST_F(CurveEaseTest, ACurveEasesATweenOverItsTimeAxis) {
  // A curve drawn over 0..2 s of its own time still spans the whole tween.
  AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0.5f, 0, 0}});
  Probe probe;
  // Progress is scaled to the curve's 2 s: half way reads the key at 1, giving 10 * 1, and the end
  // reads the key at 2, giving 10 * 0.5. The tween thus finishes on the curve's last value and not
  // on its target.
  probe.To(10, 1.0f).SetEase(curve);
  StepFrames(30);  // half the tween: the curve's key at 1
  EXPECT_NEAR(probe.value, 10.0f, 1e-3f);
  StepFrames(30);
  EXPECT_NEAR(probe.value, 5.0f, 1e-3f);
}

TEST_F(CurveEaseTest, TweenValueFollowsTheEase) {
  Probe probe;
  // At half time InQuad gives 0.25, and 0.25 * 8 = 2.
  probe.To(8, 1.0f).SetEase(Ease::InQuad);
  StepFrames(30);
  EXPECT_NEAR(probe.value, 2.0f, 1e-3f);
  Tweens::SetDefaultEase(Ease::Linear);
  Probe other;
  // No SetEase here, so the default set above applies. A quarter of the time gives 8 * 0.25 = 2
  // when linear, whereas InQuad would give 0.5.
  Tweens::To([&] { return other.value; }, [&](float v) { other.value = v; }, 8.0f, 1.0f);
  StepFrames(15);
  EXPECT_NEAR(other.value, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace rs::testing
