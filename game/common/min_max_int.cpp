/*
 * Draws from an integer range and clamps to it. The upper bounds differ: with 1 and 4, RandomValue
 * gives 1 to 3 while Clamp lets 4 through.
 */
#include "game/common/min_max_int.h"

#include "engine/core/random.h"

namespace roadsquad {

int MinMaxInt::RandomValue() const {
  return rs::Random::Range(minValue, maxValue);
}

int MinMaxInt::Clamp(int v) const {
  if (v < minValue) return minValue;
  if (v > maxValue) return maxValue;
  return v;
}

}  // namespace roadsquad
