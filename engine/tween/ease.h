#pragma once
// Ease: how a tween's progress (0..1 of its duration) maps onto its value (0 = start value,
// 1 = end value). Every ease gives 0 at 0 and 1 at 1; Back and Elastic overshoot in between,
// Bounce touches 1 several times. A designer-drawn AnimationCurve can stand in for an ease
// (Tween::SetEase(curve)).

#include "engine/core/field_visitor.h"

namespace rs {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far Back eases swing past their ends (about 10 %).
inline constexpr float DEFAULT_EASE_OVERSHOOT = 1.70158f;

// The eased value of progress t (clamped to [0, 1]).
// `overshootOrAmplitude`: the overshoot of Back eases, the amplitude of Elastic eases (values
// below 1 count as 1; 0 picks the default of the ease). `period`: the period of Elastic eases
// as a fraction of the duration (0 picks 0.3, or 0.45 for InOutElastic). Other eases ignore
// both.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = 0.0f, float period = 0.0f);

}  // namespace rs

RS_ENUM_NAMES(rs::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad",
              "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart",
              "InQuint", "OutQuint", "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc",
              "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic",
              "InOutElastic", "InBounce", "OutBounce", "InOutBounce")
