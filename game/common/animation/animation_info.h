#pragma once
// AnimationInfo: the timing of one tween as designers set it: a fixed or random delay, a
// duration, an ease curve and whether it runs on real time. Show/hide and loop animations, and
// many other timed motions of the game, hand their tweens to Setup so every one of them is
// timed the same way.
//
//   info.Setup(rs::Tweens::Scale(transform(), 1.0f, info.duration), this);

#include "engine/core/animation_curve.h"
#include "engine/core/field_visitor.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/common/min_max_value.h"

namespace roadsquad {

struct AnimationInfo {
  bool isRandomDelay = false;
  // Where the delay is drawn from at each start when isRandomDelay is set.
  MinMaxValue minMaxDelay;
  float delay = 0.0f;
  float duration = 0.2f;
  rs::AnimationCurve curve = rs::AnimationCurve::Linear(0, 0, 1, 1);
  bool isNeedIgnoreTimeScale = false;

  // The delay for one start: a fresh draw from minMaxDelay when random, else `delay`.
  float StartDelay() const { return isRandomDelay ? minMaxDelay.RandomValue() : delay; }

  // Gives the tween (or sequence) this timing, in order: delay, ease, id, time-scale mode.
  // A curve without keys eases linearly rather than freezing the tween at its start.
  template <class T>
  T Setup(const T& tween, const rs::TweenId& id) const {
    T timed = tween.SetDelay(StartDelay());
    if (curve.length() > 0)
      timed = timed.SetEase(curve);
    else
      timed = timed.SetEase(rs::Ease::Linear);
    return timed.SetId(id).SetIgnoreTimeScale(isNeedIgnoreTimeScale);
  }

  // The frame time this timing runs on (real time when it ignores the time scale).
  float DeltaTime() const {
    return isNeedIgnoreTimeScale ? rs::Time::unscaledDeltaTime() : rs::Time::deltaTime();
  }

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("isRandomDelay", isRandomDelay);
    v.Field("minMaxDelay", minMaxDelay);
    v.Field("delay", delay);
    v.Field("duration", duration);
    v.Field("curve", curve);
    v.Field("isNeedIgnoreTimeScale", isNeedIgnoreTimeScale);
  }
};

}  // namespace roadsquad
