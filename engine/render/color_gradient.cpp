#include "engine/render/color_gradient.h"

#include <algorithm>

namespace rs {

ColorGradient::ColorGradient(std::initializer_list<Key> keys) {
  for (const Key& k : keys) AddKey(k.time, k.color);
}

void ColorGradient::AddKey(float time, const Color& color) {
  time = std::clamp(time, 0.0f, 1.0f);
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
  const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
  return Color::Lerp(lo->color, hi->color, f);
}

}  // namespace rs
