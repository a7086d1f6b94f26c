/*
 * Maps values to and from a float range: GetFactor turns a value into a 0 to 1 position and
 * ValueBetween turns it back.
 */
#include "game/common/min_max_value.h"

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace roadsquad {

float MinMaxValue::GetFactor(float v) const {
  // Equal bounds would divide by zero below. For 2 to 6, a value of 5 gives 0.75.
  if (minValue == maxValue) return 0;
  return rs::math::Clamp01((v - minValue) / (maxValue - minValue));
}

float MinMaxValue::ValueBetween(float factor) const {
  return minValue + rs::math::Clamp01(factor) * (maxValue - minValue);
}

float MinMaxValue::Clamp(float v) const {
  return rs::math::Clamp(v, minValue, maxValue);
}

float MinMaxValue::RandomValue(bool isInt) const {
  if (isInt)
    return static_cast<float>(
        rs::Random::Range(static_cast<int>(minValue), static_cast<int>(maxValue)));
  return rs::Random::Range(minValue, maxValue);
}

}  // namespace roadsquad
