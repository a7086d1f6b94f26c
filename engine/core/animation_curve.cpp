/*
 * Builds keyframe curves and evaluates them with cubic Hermite interpolation. Evaluation finds the
 * surrounding pair of keys by binary search, so it relies on the time order that the constructor
 * and AddKey establish; code that edits the keys through mutableKeys must keep that order itself.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace rs {

// The sort is stable, so keys sharing a time keep their given order, which decides the values on
// either side of that jump.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would make the slope below divide by zero, so the curve becomes one key and the
  // end value is dropped.
  if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
  // Finds the place after any keys of equal time, matching the order a stable sort would give.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Time now lies strictly between the first and last key, so next has a key before it and is not
  // the end.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // An infinite tangent is a step: hold the left key's value.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  // Tangents are slopes per unit of time, so they are multiplied by dt to fit s, which runs from 0
  // to 1. For Linear(0, 0, 2, 10) at 0.5, s is 0.25 and the terms 1.40625 + 1.5625 - 0.46875 give
  // 2.5.
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool AnimationCurve::operator==(const AnimationCurve& other) const {
  if (keys_.size() != other.keys_.size()) return false;
  for (size_t i = 0; i < keys_.size(); ++i) {
    const Keyframe& a = keys_[i];
    const Keyframe& b = other.keys_[i];
    if (a.time != b.time || a.value != b.value || a.inTangent != b.inTangent || a.outTangent != b.outTangent)
      return false;
  }
  return true;
}

}  // namespace rs
