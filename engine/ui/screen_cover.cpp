#include "engine/ui/screen_cover.h"

#include <algorithm>
#include <vector>

namespace rs {

bool ScreenCover::Covers(std::span<const Rect> boxes, const Rect& area) {
  if (area.width <= 0 || area.height <= 0 || boxes.empty()) return false;
  // Most frames show far less than a screenful of opaque boxes: too little area to cover it.
  double covered = 0;
  for (const Rect& b : boxes) {
    const float w = std::min(b.xMax(), area.xMax()) - std::max(b.xMin(), area.xMin());
    const float h = std::min(b.yMax(), area.yMax()) - std::max(b.yMin(), area.yMin());
    if (w > 0 && h > 0) covered += static_cast<double>(w) * h;
  }
  if (covered < static_cast<double>(area.width) * area.height) return false;
  // The boxes' edges cut the area into cells; it is covered when the middle of every cell lies
  // in some box. A cover has a handful of panels, so the cells stay few.
  std::vector<float> xs{area.xMin(), area.xMax()}, ys{area.yMin(), area.yMax()};
  for (const Rect& b : boxes) {
    for (float x : {b.xMin(), b.xMax()})
      if (x > area.xMin() && x < area.xMax()) xs.push_back(x);
    for (float y : {b.yMin(), b.yMax()})
      if (y > area.yMin() && y < area.yMax()) ys.push_back(y);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      const Vector2 middle{0.5f * (xs[i] + xs[i + 1]), 0.5f * (ys[j] + ys[j + 1])};
      const bool inside = std::any_of(boxes.begin(), boxes.end(),
                                      [&](const Rect& b) { return b.Contains(middle); });
      if (!inside) return false;
    }
  }
  return true;
}

}  // namespace rs
