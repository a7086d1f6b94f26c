// Headings on the ground plane and the game's tolerance.

#include "game/common/custom_math.h"

#include <gtest/gtest.h>

#include "game/common/bezier_curve_helper.h"

namespace roadsquad {
namespace {

// Pins down the heading, tolerance and curve helpers with small inputs whose results can be worked
// out by hand. Each helper is a static call without shared state, so order does not matter.
TEST(CustomMathTest, HeadingsAreDegreesFromForwardTowardsRight) {
  EXPECT_FLOAT_EQ(CustomMath::YAngle({0, 0, 1}), 0);
  // Height is ignored: the 5 in y does not tilt the heading.
  EXPECT_FLOAT_EQ(CustomMath::YAngle({1, 5, 0}), 90);
  EXPECT_FLOAT_EQ(CustomMath::YAngle({-1, 0, 0}), -90);
  EXPECT_FLOAT_EQ(CustomMath::YAngle({0, 0, -1}), 180);
  // The heading is that of the difference, (1, 0, 1), halfway between forward and right.
  EXPECT_FLOAT_EQ(CustomMath::YAngleBetweenPoints({1, 0, 1}, {2, 0, 2}), 45);
}

TEST(CustomMathTest, ApproximatelyScalesWithTheValues) {
  EXPECT_TRUE(CustomMath::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(CustomMath::Approximately(1.0f, 1.0001f));
  // The tolerance is relative: 0.5 passes at a million, while 0.0001 fails at 1.
  EXPECT_TRUE(CustomMath::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(CustomMath::Approximately(0.0f, 0.0f));
  EXPECT_TRUE(CustomMath::Approximately(rs::Vector3{1, 2, 3}, rs::Vector3{1, 2, 3.0000001f}));
  EXPECT_FALSE(CustomMath::Approximately(rs::Vector2{1, 2}, rs::Vector2{1, 2.01f}));
}

TEST(BezierCurveHelperTest, CurvePointsAndSampling) {
  const std::vector<rs::Vector3> points{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  EXPECT_EQ(BezierCurveHelper::GetBezierPositionForTime(points, 0), rs::Vector3(0, 0, 0));
  // At the middle the three points weigh 0.25, 0.5 and 0.25, so y is 0.5 * 2 = 1.
  EXPECT_EQ(BezierCurveHelper::GetBezierPositionForTime(points, 0.5f), rs::Vector3(1, 1, 0));
  EXPECT_EQ(BezierCurveHelper::GetBezierPositionForTime(points, 1), rs::Vector3(2, 0, 0));
  EXPECT_EQ(BezierCurveHelper::GetBezierPositionForTime(points, 3),
            rs::Vector3(2, 0, 0));  // t is at most 1
  EXPECT_EQ(BezierCurveHelper::GetBezierPositionForTime({}, 0.5f), rs::Vector3(0, 0, 0));

  const auto samples = BezierCurveHelper::GetPositionsByBeziePoints(points, 0.25f);
  ASSERT_EQ(samples.size(), 5u);  // t = 0, 0.25, 0.5, 0.75, 1
  EXPECT_EQ(samples.back(), rs::Vector3(2, 0, 0));
  // Sampling stops at the last step not past 1, so the curve's end point is missing here.
  EXPECT_EQ(BezierCurveHelper::GetPositionsByBeziePoints(points, 0.3f).size(),
            4u);  // 0, 0.3, 0.6, 0.9
  // A step of zero or less would never reach 1, so it gives no samples.
  EXPECT_TRUE(BezierCurveHelper::GetPositionsByBeziePoints(points, 0).empty());
  EXPECT_TRUE(BezierCurveHelper::GetPositionsByBeziePoints(points, -1).empty());
}

}  // namespace
}  // namespace roadsquad
