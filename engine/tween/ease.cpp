/*
 * Turns progress into an eased value with closed formulas and no stored state. EvaluateEase pins
 * both ends, fills in default parameters and picks the helper for the curve. In and Out forms
 * mirror each other as 1 - f(1 - t), and the InOut forms play the In shape and then the Out shape,
 * each at double speed and half height. The helpers therefore expect t within 0 to 1.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace rs {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// Polynomial eases of degree n.
float InPower(float t, int n) {
  return Power(t, n);
}
float OutPower(float t, int n) {
  return 1.0f - Power(1.0f - t, n);
}
// Both halves meet at 0.5. With n = 2, t = 0.25 gives 0.5 * 0.5 * 0.5 = 0.125 and t = 0.75 gives
// 0.875.
float InOutPower(float t, int n) {
  if (t < 0.5f) return Power(2.0f * t, n) * 0.5f;
  return 1.0f - Power(2.0f - 2.0f * t, n) * 0.5f;
}

float OutBounce(float t) {
  // Four parabolic arcs, each lower than the last, meeting 1 at their ends.
  constexpr float k = 7.5625f;
  // k must stay d * d: the first arc then reaches exactly 1 at t = 1 / d. The later arcs are
  // centred on their low points, e.g. the second is 0.5 / d from centre to edge, giving 0.25 +
  // 0.75 = 1.
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

// Decaying sine that settles on 1; `a` >= 1 is the amplitude, `p` the period.
float OutElastic(float t, float a, float p) {
  // The decay never reaches zero by itself, so the ends are pinned; InOutElastic relies on this to
  // meet at 0.5.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Shifts the sine to start at -1 / a, which cancels the + 1 at t = 0. With a = 1 the shift is p
  // / 4. An amplitude below 1 would make asin return NaN.
  const float s = p / kTwoPi * std::asin(1.0f / a);
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}
float InElastic(float t, float a, float p) {
  return 1.0f - OutElastic(1.0f - t, a, p);
}
float InOutElastic(float t, float a, float p) {
  if (t < 0.5f) return 0.5f * InElastic(2.0f * t, a, p);
  return 0.5f + 0.5f * OutElastic(2.0f * t - 1.0f, a, p);
}

// Negative until t = s / (s + 1). With the default overshoot that is about 0.63, and the lowest
// point is about -0.1 near t = 0.42.
float InBack(float t, float s) {
  return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, float s) {
  return 1.0f - InBack(1.0f - t, s);
}
float InOutBack(float t, float s) {
  // The usual widening of the overshoot for the two-sided form.
  const float s2 = s * 1.525f;
  if (t < 0.5f) return 0.5f * InBack(2.0f * t, s2);
  return 0.5f + 0.5f * OutBack(2.0f * t - 1.0f, s2);
}

float InExpo(float t) {
  // The bare formula would give 2^-10, about 0.001, at t = 0.
  return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}
float OutExpo(float t) {
  return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float InOutExpo(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
  return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
}

float InCirc(float t) {
  // Rounding could push the difference slightly below zero, which sqrt would turn into NaN.
  return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}
float OutCirc(float t) {
  return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
}
float InOutCirc(float t) {
  if (t < 0.5f) return 0.5f * InCirc(2.0f * t);
  return 0.5f + 0.5f * OutCirc(2.0f * t - 1.0f);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
  // Exact ends, whatever the float error of the formulas (also catches NaN).
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Zero selects the default overshoot, while negative values pass through unchanged. The
  // amplitude has its own floor of 1.
  const float overshoot =
      overshootOrAmplitude != 0.0f ? overshootOrAmplitude : DEFAULT_EASE_OVERSHOOT;
  const float amplitude = overshootOrAmplitude > 1.0f ? overshootOrAmplitude : 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return OutExpo(t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return OutCirc(t);
    case Ease::InOutCirc:
      return InOutCirc(t);
    case Ease::InBack:
      return InBack(t, overshoot);
    case Ease::OutBack:
      return OutBack(t, overshoot);
    case Ease::InOutBack:
      return InOutBack(t, overshoot);
    case Ease::InElastic:
      return InElastic(t, amplitude, period > 0.0f ? period : 0.3f);
    case Ease::OutElastic:
      return OutElastic(t, amplitude, period > 0.0f ? period : 0.3f);
    case Ease::InOutElastic:
      return InOutElastic(t, amplitude, period > 0.0f ? period : 0.45f);
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // The first half is the mirrored bounce: t = 0.25 gives OutBounce(0.5) = 0.765625, so the
      // result is about 0.117.
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
      return 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return t;
}

}  // namespace rs
