/*
 * Forwards tolerance checks to the engine's math and computes headings with atan2, passing x
 * before z so that +z gives 0 and +x gives 90 degrees. Height plays no part in a heading.
 */
#include "game/common/custom_math.h"

#include <cmath>

namespace roadsquad::CustomMath {

bool Approximately(float a, float b) {
  return rs::math::Approximately(a, b);
}
bool Approximately(rs::Vector2 a, rs::Vector2 b) {
  return rs::math::Approximately(a, b);
}
bool Approximately(rs::Vector3 a, rs::Vector3 b) {
  return rs::math::Approximately(a, b);
}

float YAngleBetweenPoints(rs::Vector3 begin, rs::Vector3 end) {
  return std::atan2(end.x - begin.x, end.z - begin.z) * rs::math::kRad2Deg;
}

// The length does not matter: (1, 0, 1) and (5, 0, 5) both give 45.
float YAngle(rs::Vector3 direction) {
  return std::atan2(direction.x, direction.z) * rs::math::kRad2Deg;
}

}  // namespace roadsquad::CustomMath
