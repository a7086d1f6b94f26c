/*
 * Keeps colour keys in time order as they are added, so that evaluation can find the two
 * neighbours of a time by binary search and blend them.
 */
#include "engine/render/color_gradient.h"

#include <algorithm>

namespace rs {
namespace {

struct GradientKey {
  float time = 0.0f;
  Color color = Color::White();
  void VisitFields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("color", color);
  }
};

}  // namespace

void VisitGradient(FieldVisitor& v, const char* name, ColorGradient& gradient) {
  std::vector<GradientKey> keys;
  for (const auto& k : gradient.Keys()) keys.push_back({k.time, k.color});
  v.Field(name, keys);
  // A visitor that only reads stops here; otherwise the keys are rebuilt through AddKey, which
  // clamps and sorts whatever order the list came in.
  if (!v.Assigns()) return;
  gradient.Clear();
  for (const auto& k : keys) gradient.AddKey(k.time, k.color);
}

ColorGradient::ColorGradient(std::initializer_list<Key> keys) {
  for (const Key& k : keys) AddKey(k.time, k.color);
}

void ColorGradient::AddKey(float time, const Color& color) {
  time = std::clamp(time, 0.0f, 1.0f);
  // upper_bound places a key after those with the same time, so two keys at 0.5 make a hard step:
  // the later one wins from 0.5 on.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Key& k) { return t < k.time; });
  keys_.insert(it, Key{time, color});
}

Color ColorGradient::Evaluate(float t) const {
  if (keys_.empty()) return Color::White();
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                             [](float x, const Key& k) { return x < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25, a quarter of the way to hi.
  const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
  return Color::Lerp(lo->color, hi->color, f);
}

}  // namespace rs
