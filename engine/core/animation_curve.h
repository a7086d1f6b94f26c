#pragma once
// AnimationCurve: a designer-drawn curve of keyframes with tangents (cubic Hermite between
// keys), held constant before the first and after the last key. Eases, gate stack growth and
// coin flights are curves.

#include <cstddef>
#include <vector>

namespace rs {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A flat line at `value` between the two times.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // An S-curve with flat tangents at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // 0 for an empty curve; the key's value for a single key.
  float Evaluate(float time) const;

  void AddKey(Keyframe key);  // kept sorted by time
  const std::vector<Keyframe>& keys() const { return keys_; }
  std::vector<Keyframe>& mutableKeys() { return keys_; }
  size_t length() const { return keys_.size(); }
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  bool operator==(const AnimationCurve&) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace rs
