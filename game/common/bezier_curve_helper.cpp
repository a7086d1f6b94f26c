/*
 * Evaluates a Bezier curve as a weighted sum of its control points, with the binomial factors read
 * from a table, and samples it at even steps of t.
 */
#include "game/common/bezier_curve_helper.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace roadsquad::BezierCurveHelper {
namespace {

// Pascal's triangle up to MAX_POINTS - 1, built once.
const std::array<std::array<float, MAX_POINTS>, MAX_POINTS>& Binomials() {
  static const auto table = [] {
    std::array<std::array<float, MAX_POINTS>, MAX_POINTS> rows{};
    for (int n = 0; n < MAX_POINTS; ++n) {
      rows[n][0] = 1;
      // Each row reads the one before it, so rows must be filled in rising n; row 3 becomes 1, 3,
      // 3, 1.
      for (int k = 1; k <= n; ++k) rows[n][k] = rows[n - 1][k - 1] + (k < n ? rows[n - 1][k] : 0);
    }
    return rows;
  }();
  return table;
}

}  // namespace

rs::Vector3 GetBezierPositionForTime(const std::vector<rs::Vector3>& points, float t) {
  // The cap keeps degree inside the binomial table.
  const int count = std::min(static_cast<int>(points.size()), MAX_POINTS);
  if (count == 0) return {0, 0, 0};
  if (t > 1) t = 1;
  const int degree = count - 1;
  rs::Vector3 position{0, 0, 0};
  for (int i = 0; i < count; ++i) {
    // Three points at t = 0.5 get the weights 0.25, 0.5 and 0.25.
    const float weight = Binomials()[degree][i] * std::pow(1 - t, static_cast<float>(degree - i)) *
                         std::pow(t, static_cast<float>(i));
    position += weight * points[i];
  }
  return position;
}

std::vector<rs::Vector3> GetPositionsByBeziePoints(const std::vector<rs::Vector3>& points,
                                                   float step) {
  std::vector<rs::Vector3> positions;
  // Written as a negation so that a NaN step is rejected too.
  if (!(step > 0)) return positions;
  for (int i = 0;; ++i) {
    // Multiplying instead of adding up keeps rounding errors from accumulating. With step 0.02 the
    // samples at 1.02 and 1.04 are clamped to 1 and repeat the end point.
    const float t = static_cast<float>(i) * step;
    if (!(t < 1.05f)) break;
    positions.push_back(GetBezierPositionForTime(points, t));
  }
  return positions;
}

}  // namespace roadsquad::BezierCurveHelper
