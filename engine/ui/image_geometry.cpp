/*
 * Turns a rectangle, uvs and fill settings into quads and triangle fans appended to a mesh.
 * Partial fills work in a normalised space where the rectangle is the unit square, and one
 * normalised point yields both position and uv, so a fill uncovers the picture instead of
 * squeezing it. The radial methods differ only in centre, start angle and sweep, and share one fan
 * builder. No state is kept between calls.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rs::ImageGeometry {
namespace {

Vector2 UvAt(Vector4 uv, Vector2 n) {
  return {uv.x + (uv.z - uv.x) * n.x, uv.y + (uv.w - uv.y) * n.y};
}

// Adds a vertex at normalised position n of the rectangle.
uint32_t AddAt(UiMesh& mesh, const Rect& rect, Vector4 uv, Vector2 n, Color color) {
  return mesh.AddVertex(rect.PointAt(n), color, UvAt(uv, n));
}

// Where a ray from `c` along the angle (degrees, normalised space) leaves the unit square.
Vector2 ExitPoint(Vector2 c, float degrees) {
  float a = degrees * math::kDeg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  float t = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 2; ++axis) {
    // Components within 1e-7 of zero are skipped because cos or sin of a right angle can come out
    // as a tiny nonzero number. From c.x = 0, a tiny negative d.x would give t = 0 and pull the
    // exit point back onto the centre.
    if (d[axis] > 1e-7f) t = std::min(t, (1.0f - c[axis]) / d[axis]);
    if (d[axis] < -1e-7f) t = std::min(t, (0.0f - c[axis]) / d[axis]);
  }
  Vector2 p = c + d * t;
  // Rounding in c + d * t can land just outside the square.
  return glm::clamp(p, Vector2(0.0f), Vector2(1.0f));
}

// A fan from `center` sweeping `sweep` degrees (negative is clockwise) from `start`, clipped
// to the unit square: the boundary point at each end and every corner in between.
void RadialFan(UiMesh& mesh, const Rect& rect, Vector4 uv, Vector2 center, float start, float sweep,
               Color color) {
  if (std::abs(sweep) < 1e-4f) return;
  struct Point {
    float along;
    Vector2 n;
  };
  std::vector<Point> points;
  points.push_back({0.0f, ExitPoint(center, start)});
  const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  float direction = sweep < 0 ? -1.0f : 1.0f;
  float length = std::abs(sweep);
  for (Vector2 corner : corners) {
    Vector2 d = corner - center;
    // A corner that coincides with the centre, as in Radial90, has no direction to measure.
    if (glm::dot(d, d) < 1e-10f) continue;
    float angle = std::atan2(d.y, d.x) * math::kRad2Deg;
    // Degrees travelled from the start in the fill's own direction, wrapped to 0..360. With start
    // 90 and a clockwise sweep of -90 from (0, 0), the corner (1, 1) lies at 45, so along is (45 -
    // 90) * -1 = 45, inside the length of 90.
    float along = std::fmod((angle - start) * direction, 360.0f);
    if (along < 0) along += 360.0f;
    // Corners at either end of the sweep are left out, since ExitPoint already supplies those
    // points and a repeat would add an empty triangle.
    if (along > 1e-4f && along < length - 1e-4f) points.push_back({along, corner});
  }
  points.push_back({length, ExitPoint(center, start + sweep)});
  // Corners were collected in a fixed order, but the fan must visit them by angle. The two end
  // points are already in place and stay out of the sort.
  std::sort(points.begin() + 1, points.end() - 1,
            [](const Point& a, const Point& b) { return a.along < b.along; });

  uint32_t hub = AddAt(mesh, rect, uv, center, color);
  uint32_t previous = AddAt(mesh, rect, uv, points[0].n, color);
  for (size_t i = 1; i < points.size(); ++i) {
    uint32_t next = AddAt(mesh, rect, uv, points[i].n, color);
    // Keep a consistent (counter-clockwise) winding whatever the fill direction.
    if (direction > 0)
      mesh.AddTriangle(hub, previous, next);
    else
      mesh.AddTriangle(hub, next, previous);
    previous = next;
  }
}

}  // namespace

void Simple(UiMesh& mesh, const Rect& rect, Vector4 uv, Color color) {
  mesh.AddQuad(rect.min(), rect.max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
}

void Sliced(UiMesh& mesh, const Rect& rect, Vector4 outerUv, Vector4 innerUv, Vector4 border,
            bool fillCenter, Color color) {
  // Borders larger than the rectangle shrink in proportion so the corners still meet.
  for (int axis = 0; axis < 2; ++axis) {
    float size = std::abs(axis == 0 ? rect.width : rect.height);
    float combined = border[axis] + border[axis + 2];
    if (combined > size && combined > 0) {
      // Borders of 30 and 10 on a width of 20 are scaled by 0.5 to 15 and 5, which leaves no
      // middle column.
      float scale = size / combined;
      border[axis] *= scale;
      border[axis + 2] *= scale;
    }
  }
  float xs[4] = {rect.xMin(), rect.xMin() + border.x, rect.xMax() - border.z, rect.xMax()};
  float ys[4] = {rect.yMin(), rect.yMin() + border.y, rect.yMax() - border.w, rect.yMax()};
  float us[4] = {outerUv.x, innerUv.x, innerUv.z, outerUv.z};
  float vs[4] = {outerUv.y, innerUv.y, innerUv.w, outerUv.w};
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter && x == 1 && y == 1) continue;
      // Drops strips without extent, such as those of a zero border or a middle used up by
      // shrunken borders.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]},
                   color);
    }
  }
}

void Filled(UiMesh& mesh, const Rect& rect, Vector4 uv, FillMethod method, int origin, float amount,
            bool clockwise, Color color) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  switch (method) {
    case FillMethod::Horizontal: {
      // Right with amount 0.25 covers x from 0.75 to 1 and takes its uvs from the same quarter of
      // the picture.
      Vector2 a = origin == FillOrigin::Right ? Vector2(1.0f - amount, 0) : Vector2(0, 0);
      Vector2 b = origin == FillOrigin::Right ? Vector2(1, 1) : Vector2(amount, 1);
      mesh.AddQuad(rect.PointAt(a), rect.PointAt(b), UvAt(uv, a), UvAt(uv, b), color);
      return;
    }
    case FillMethod::Vertical: {
      Vector2 a = origin == FillOrigin::Top ? Vector2(0, 1.0f - amount) : Vector2(0, 0);
      Vector2 b = origin == FillOrigin::Top ? Vector2(1, 1) : Vector2(1, amount);
      mesh.AddQuad(rect.PointAt(a), rect.PointAt(b), UvAt(uv, a), UvAt(uv, b), color);
      return;
    }
    case FillMethod::Radial90: {
      static const Vector2 centers[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // The angle where each corner's quadrant begins, counter-clockwise: TopLeft spans -90 to 0.
      // A clockwise fill starts at the far end, low + 90, and sweeps back.
      static const float low[4] = {0, -90, 180, 90};
      int o = std::clamp(origin, 0, 3);
      float sweep = 90.0f * amount;
      if (clockwise)
        RadialFan(mesh, rect, uv, centers[o], low[o] + 90.0f, -sweep, color);
      else
        RadialFan(mesh, rect, uv, centers[o], low[o], sweep, color);
      return;
    }
    case FillMethod::Radial180: {
      static const Vector2 centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      // Each half turn faces into the rectangle from its edge's middle: Bottom runs from 0 to 180,
      // so half an amount counter-clockwise fills the right half.
      static const float low[4] = {0, -90, 180, 90};
      int o = std::clamp(origin, 0, 3);
      float sweep = 180.0f * amount;
      if (clockwise)
        RadialFan(mesh, rect, uv, centers[o], low[o] + 180.0f, -sweep, color);
      else
        RadialFan(mesh, rect, uv, centers[o], low[o], sweep, color);
      return;
    }
    case FillMethod::Radial360: {
      static const float starts[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
      int o = std::clamp(origin, 0, 3);
      float sweep = 360.0f * amount;
      // At amount 1 the first and last boundary points coincide and the four corners lie between
      // them, so five triangles close the rectangle.
      RadialFan(mesh, rect, uv, {0.5f, 0.5f}, starts[o], clockwise ? -sweep : sweep, color);
      return;
    }
  }
}

Rect PreserveAspect(const Rect& rect, float aspect, Vector2 pivot) {
  // Written as a negation so that a NaN aspect also returns the rectangle unchanged.
  if (!(aspect > 0) || rect.height == 0 || rect.width == 0) return rect;
  Rect r = rect;
  float rectAspect = rect.width / rect.height;
  if (rectAspect > aspect) {
    float old = r.width;
    r.width = r.height * aspect;
    // The freed width is shared out by the pivot: 200 x 100 with aspect 1 becomes 100 x 100, and a
    // pivot of 0.5 moves x by 50.
    r.x += (old - r.width) * pivot.x;
  } else {
    float old = r.height;
    r.height = r.width / aspect;
    r.y += (old - r.height) * pivot.y;
  }
  return r;
}

}  // namespace rs::ImageGeometry
