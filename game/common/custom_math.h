#pragma once
// CustomMath: the game's angle and tolerance helpers. Angles on the ground plane are measured
// about the y axis from forward (+z) towards right (+x), in degrees.

#include "engine/core/math.h"

namespace roadsquad::CustomMath {

// |b - a| below the larger of 1e-6 * max(|a|, |b|) and 8 * the smallest positive float;
// vectors compare axis by axis.
bool Approximately(float a, float b);
bool Approximately(rs::Vector2 a, rs::Vector2 b);
bool Approximately(rs::Vector3 a, rs::Vector3 b);

// The heading from `begin` to `end`: atan2(dx, dz) in degrees.
float YAngleBetweenPoints(rs::Vector3 begin, rs::Vector3 end);
// The heading of a direction: atan2(x, z) in degrees.
float YAngle(rs::Vector3 direction);

}  // namespace roadsquad::CustomMath
