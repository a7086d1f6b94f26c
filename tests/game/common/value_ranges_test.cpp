// Designer-set ranges and grid coordinates.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "game/common/coordinate.h"
#include "game/common/min_max_int.h"
#include "game/common/min_max_value.h"
#include "game/common/min_max_vector3.h"

namespace roadsquad {
namespace {

// Checks how the range types pick, clamp and interpolate values, and how coordinates compare.
// Random picks use fixed seeds, so a failure repeats. Integer and whole-number picks leave out the
// upper bound, whereas Clamp and IsContain include it.
TEST(ValueRangesTest, MinMaxIntPicksBelowTheMaximum) {
  rs::Random::InitState(3);
  const MinMaxInt range(2, 5);
  // Records that the lower bound really turns up, which the range checks alone would not show.
  bool sawTwo = false;
  for (int i = 0; i < 200; ++i) {
    const int value = range.RandomValue();
    EXPECT_GE(value, 2);
    EXPECT_LT(value, 5);
    sawTwo = sawTwo || value == 2;
  }
  EXPECT_TRUE(sawTwo);
  // Equal bounds leave nothing below the maximum, so the bound itself is returned.
  EXPECT_EQ(MinMaxInt(4, 4).RandomValue(), 4);
  EXPECT_EQ(range.Delta(), 3);
  EXPECT_EQ(range.Clamp(9), 5);
  EXPECT_EQ(range.Clamp(-1), 2);
  EXPECT_EQ(range.Clamp(3), 3);
}

TEST(ValueRangesTest, MinMaxVector3) {
  rs::Random::InitState(4);
  const MinMaxVector3 box({0, 1, 2}, {10, 1, 4});
  for (int i = 0; i < 50; ++i) {
    const rs::Vector3 p = box.RandomValue();
    EXPECT_TRUE(p.x >= 0 && p.x <= 10 && p.y == 1 && p.z >= 2 && p.z <= 4);
  }
  EXPECT_EQ(box.ValueBetween(0.5f), rs::Vector3(5, 1, 3));
  // Factors outside 0 to 1 are clamped, so the result never leaves the box.
  EXPECT_EQ(box.ValueBetween(2), rs::Vector3(10, 1, 4));
  EXPECT_EQ(box.ValueBetween(-1), rs::Vector3(0, 1, 2));
  EXPECT_FLOAT_EQ(MinMaxVector3({0, 0, 0}, {3, 4, 0}).Distance(), 5);
}

TEST(ValueRangesTest, MinMaxValue) {
  const MinMaxValue range(2, 6);
  EXPECT_EQ(range.Delta(), 4);
  // (3 - 2) / (6 - 2) = 0.25; a value past the end gives 1.
  EXPECT_EQ(range.GetFactor(3), 0.25f);
  EXPECT_EQ(range.GetFactor(10), 1);
  // A range without width gives 0 instead of dividing zero by zero.
  EXPECT_EQ(MinMaxValue(1, 1).GetFactor(1), 0);
  EXPECT_EQ(range.ValueBetween(0.5f), 4);
  EXPECT_EQ(range.Clamp(7), 6);
  EXPECT_TRUE(range.IsContain(2));
  EXPECT_TRUE(range.IsContain(6));
  EXPECT_FALSE(range.IsContain(6.01f));
  MinMaxValue moved = range;
  moved.Add(1);
  EXPECT_EQ(moved, MinMaxValue(3, 7));
  rs::Random::InitState(5);
  for (int i = 0; i < 50; ++i) {
    // Whole picks from 1.7 to 4.2 may be 1, 2 or 3: the lower bound is rounded down and 4 is
    // excluded.
    const float whole = MinMaxValue(1.7f, 4.2f).RandomValue(true);
    EXPECT_EQ(whole, std::floor(whole));
    EXPECT_GE(whole, 1);
    EXPECT_LT(whole, 4);
  }
}

TEST(ValueRangesTest, CoordinateEquality) {
  const Coordinate a(1, 2);
  EXPECT_TRUE(a.IsEquals(Coordinate(1, 2)));
  EXPECT_FALSE(a.IsEquals(Coordinate(2, 1)));
  // The pointer form treats null as unequal.
  EXPECT_FALSE(a.IsEquals(nullptr));
  const Coordinate copy(a);
  EXPECT_TRUE(copy.IsEquals(&a));
}

}  // namespace
}  // namespace roadsquad
