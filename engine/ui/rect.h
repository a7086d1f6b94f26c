#pragma once
// Rect: an axis-aligned rectangle given by its lower-left corner and its size, the way the UI
// measures everything (a RectTransform's rect, the screen's safe area, a sprite's pixels).
// y grows upwards.

#include <algorithm>

#include "engine/core/math.h"

namespace rs {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  static Rect MinMax(Vector2 min, Vector2 max) { return MinMax(min.x, min.y, max.x, max.y); }

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }

  // Edges included, so a point on the border of a button still presses it.
  bool Contains(Vector2 point) const {
    return point.x >= xMin() && point.x <= xMax() && point.y >= yMin() && point.y <= yMax();
  }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // The overlap of two rectangles; zero-sized (at the nearest edge) when they miss.
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(xMin(), o.xMin()), y0 = std::max(yMin(), o.yMin());
    float x1 = std::max(x0, std::min(xMax(), o.xMax())),
          y1 = std::max(y0, std::min(yMax(), o.yMax()));
    return MinMax(x0, y0, x1, y1);
  }
  // A point at normalised coordinates (0,0 lower-left, 1,1 upper-right).
  Vector2 PointAt(Vector2 normalized) const {
    return {x + width * normalized.x, y + height * normalized.y};
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace rs
