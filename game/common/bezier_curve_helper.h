#pragma once
// BezierCurveHelper: positions along a Bezier curve through control points (coin flights use
// three points, a quadratic curve).

#include <vector>

#include "engine/core/math.h"

namespace roadsquad::BezierCurveHelper {

// The most control points a curve may have; more are ignored.
inline constexpr int MAX_POINTS = 12;

// The point at t (limited to at most 1) of the curve in Bernstein form: the sum over i of
// C(n-1, i) (1-t)^(n-1-i) t^i P_i. Zero for no points.
rs::Vector3 GetBezierPositionForTime(const std::vector<rs::Vector3>& points, float t);
// The positions for t = 0, step, 2 step, ... while t < 1.05; nothing for a step that is not
// positive (it would never end).
std::vector<rs::Vector3> GetPositionsByBeziePoints(const std::vector<rs::Vector3>& points,
                                                   float step);

}  // namespace roadsquad::BezierCurveHelper
