/*
 * Pins down the conventions the rest of the engine builds on: the order and direction of
 * rotations, angles in degrees, what happens at degenerate input, and how curves, colours and
 * random ranges treat their ends. Vectors are compared by component within a tolerance, while
 * rotations are mostly compared by the angle between them. The random test seeds the shared
 * generator before it draws from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/core.h"

namespace rs {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, EulerRotatesLikeTheGameWorld) {
  // The last case tells the order of turns apart. Pitching forward by 30 degrees gives (0, -0.5,
  // 0.866), and the yaw of 90 then carries z onto x: (0.866, -0.5, 0). With the yaw first, forward
  // would become right, which a pitch about the x axis leaves at (1, 0, 0).
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  } cases[] = {
      {{0, 90, 0}, math::kForward, math::kRight},   // yaw right
      {{0, -90, 0}, math::kForward, math::kLeft},
      {{90, 0, 0}, math::kForward, math::kDown},    // pitch down
      {{0, 0, 90}, math::kRight, math::kUp},        // roll left
      {{30, 90, 0}, math::kForward, {std::cos(30 * math::kDeg2Rad), -0.5f, 0}},  // x before y
  };
  for (const auto& c : cases) ExpectNear(math::Euler(c.euler) * c.input, c.expected);
}

TEST(MathTest, EulerIsExactlyTheThreeTurnsAboutTheWorldAxes) {
  // Poses and saved runs depend on every bit: the short path must give the very same rotation.
  const Vector3 angles[] = {{0, 0, 0},
                            {90, 0, 0},
                            {0, -90, 0},
                            {12.5f, 370, -45},
                            {-0.001f, 1e-6f, 3e4f},
                            {33.3f, 66.6f, 99.9f},
                            {-180, 180, 720}};
  for (Vector3 e : angles) {
    // A quaternion product applies its rightmost factor first, so this turns about z, then x, then
    // y.
    const Quaternion expected = math::AngleAxis(e.y, math::kUp) *
                                math::AngleAxis(e.x, math::kRight) *
                                math::AngleAxis(e.z, math::kForward);
    const Quaternion actual = math::Euler(e);
    // Compares bytes because == would treat 0 and -0 as equal, and the results must match in every
    // bit.
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(MathTest, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 270, 190}, {0, 180, 0}, {45, 0, 300}};
  for (Vector3 e : cases) {
    Vector3 back = math::EulerAngles(math::Euler(e));
    // Compare as rotations: different angle triples can mean the same rotation.
    EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 0.05f) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  ExpectNear(math::EulerAngles(math::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
  // Straight down: yaw and roll fold into yaw.
  Quaternion down = math::Euler(90, 40, 0);
  // Only the rotation is compared: at a pitch of 90 many pairs of yaw and roll describe the same
  // one.
  EXPECT_LT(math::Angle(math::Euler(math::EulerAngles(down)), down), 0.05f);
}

TEST(MathTest, LookRotationFacesTheDirectionWithUpKept) {
  struct Case {
    Vector3 forward;
  } cases[] = {{{0, 0, 1}}, {{1, 0, 0}}, {{0, 0, -1}}, {{1, 1, 1}}, {{0, -1, 0.001f}}};
  for (const auto& c : cases) {
    Quaternion q = math::LookRotation(c.forward);
    ExpectNear(q * math::kForward, math::Normalized(c.forward));
    Vector3 right = q * math::kRight;
    EXPECT_NEAR(right.y, 0.0f, 1e-4f);  // no roll
  }
  // A zero vector has no direction to face, so the result is the identity and not NaN.
  EXPECT_EQ(math::LookRotation({0, 0, 0}), math::kIdentity);
  // Straight up with world up still gives a valid rotation that looks up.
  ExpectNear(math::LookRotation({0, 1, 0}) * math::kForward, {0, 1, 0});
  ExpectNear(math::EulerAngles(math::LookRotation({1, 0, 0})), {0, 90, 0}, 1e-3f);
}

TEST(MathTest, AnglesBetweenVectorsAndRotations) {
  EXPECT_NEAR(math::Angle(Vector3{1, 0, 0}, Vector3{0, 0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(math::Angle(Vector3{1, 0, 0}, Vector3{-2, 0, 0}), 180.0f, 1e-3f);
  // The lengths of the vectors don't matter, as the -2 above shows, but a zero vector has no angle
  // and gives 0.
  EXPECT_EQ(math::Angle(Vector3{0, 0, 0}, Vector3{1, 0, 0}), 0.0f);
  EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {1, 0, 0}, math::kUp), 90.0f, 1e-4f);
  EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {-1, 0, 0}, math::kUp), -90.0f, 1e-4f);
  EXPECT_NEAR(math::Angle(math::Euler(0, 0, 0), math::Euler(0, 120, 0)), 120.0f, 1e-2f);
  // The shorter way round counts: 20 degrees through zero, not 340.
  EXPECT_NEAR(math::Angle(math::Euler(0, 10, 0), math::Euler(0, 350, 0)), 20.0f, 1e-2f);
}

TEST(MathTest, InterpolationAndMovement) {
  EXPECT_EQ(math::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(math::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  // Equal ends would mean a division by zero, so the result is defined as 0.
  EXPECT_EQ(math::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(math::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(math::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  EXPECT_EQ(math::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
  ExpectNear(math::MoveTowards(Vector3{0, 0, 0}, Vector3{0, 0, 10}, 3.0f), {0, 0, 3});
  ExpectNear(math::MoveTowards(Vector3{0, 0, 0}, Vector3{0, 0, 1}, 3.0f), {0, 0, 1});
  // The plain difference is -340; wrapping it by 360 gives the short way, 20. The sign tells the
  // direction.
  EXPECT_NEAR(math::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
  EXPECT_NEAR(math::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
  Quaternion half = math::Slerp(math::Euler(0, 0, 0), math::Euler(0, 90, 0), 0.5f);
  ExpectNear(math::EulerAngles(half), {0, 45, 0}, 1e-2f);
  // A vector this short counts as zero and is not scaled up to length one.
  ExpectNear(math::Normalized(Vector3{0, 0, 0.000001f}), {0, 0, 0});
}

TEST(MathTest, ApproximatelyUsesRelativeTolerance) {
  EXPECT_TRUE(math::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(math::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(math::Approximately(0.0f, 0.0f));
  // Near zero there is almost no absolute slack, so even 1e-30 differs from 0, while at 1e6 a gap
  // of 0.5 passes because it is only 5e-7 of the value.
  EXPECT_FALSE(math::Approximately(0.0f, 1e-30f));
  EXPECT_TRUE(math::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(math::Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3}));
  EXPECT_FALSE(math::Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.001f}));
}

TEST(AnimationCurveTest, EvaluatesKeysTangentsAndEnds) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 5.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);  // held before the first key
  EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 10.0f);  // and after the last
  AnimationCurve flat = AnimationCurve::Constant(0, 1, 4);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 4.0f);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  // Infinite tangents turn blending off: the first key's value holds right up to the next key.
  AnimationCurve step({{0, 1, 0, INFINITY}, {1, 3, INFINITY, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  AnimationCurve hermite({{0, 0, 0, 2}, {1, 1, 0, 0}});
  // h10 * dt * m0 + h01 * v1 at s = 0.5: 0.125 * 2 + 0.5
  EXPECT_FLOAT_EQ(hermite.Evaluate(0.5f), 0.75f);
}

TEST(ColorTest, ParsesHtmlColours) {
  EXPECT_EQ(Color::FromHtml("#FF0000"), Color(1, 0, 0, 1));
  // The optional fourth pair is alpha: hex 80 is 128, divided by 255 and not 256. The comparison
  // is exact.
  EXPECT_EQ(Color::FromHtml("#00ff0080")->a, 128 / 255.0f);
  EXPECT_EQ(Color::FromHtml("#fff"), Color(1, 1, 1, 1));
  EXPECT_EQ(Color::FromHtml("orange"), Color::FromBytes(255, 165, 0));
  EXPECT_FALSE(Color::FromHtml("#12345"));
  EXPECT_FALSE(Color::FromHtml("#GG0000"));
  EXPECT_FALSE(Color::FromHtml("notacolour"));
  EXPECT_FALSE(Color::FromHtml(""));
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirEnds) {
  Random::InitState(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::NextUInt());
  Random::InitState(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextUInt(), first[static_cast<size_t>(i)]);

  bool sawMin = false;
  // With three equally likely values, 20000 draws are far more than needed to see the minimum. The
  // float range, unlike the integer one, may return its maximum.
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // the maximum is excluded
    sawMin |= v == 0;
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawMin);
  // An empty or reversed integer range gives its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
}

}  // namespace
}  // namespace rs
