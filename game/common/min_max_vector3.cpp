/*
 * Picks points in a box. RandomValue draws the axes independently and so can land anywhere inside,
 * while ValueBetween stays on the diagonal from minValue to maxValue, whose length is Distance.
 */
#include "game/common/min_max_vector3.h"

#include "engine/core/random.h"

namespace roadsquad {

rs::Vector3 MinMaxVector3::RandomValue() const {
  return {rs::Random::Range(minValue.x, maxValue.x), rs::Random::Range(minValue.y, maxValue.y),
          rs::Random::Range(minValue.z, maxValue.z)};
}

rs::Vector3 MinMaxVector3::ValueBetween(float factor) const {
  return minValue + (maxValue - minValue) * rs::math::Clamp01(factor);
}

float MinMaxVector3::Distance() const {
  return rs::math::Distance(minValue, maxValue);
}

}  // namespace roadsquad
