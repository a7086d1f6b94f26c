/*
 * These tests cover waypoint paths in two layers. The first set asks a TweenPath directly for
 * points at given fractions, with no engine running. The second lets Tweens::Path move a transform
 * along such a path, and there the transform's own position becomes the first point. A fraction
 * can mean a share of the length, for constant speed, or a share of the segment count, and much of
 * the expected arithmetic rests on that difference.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_test_support.h"

namespace rs::testing {
namespace {

constexpr float QUARTER = 0.25f;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  // The tolerance applies to the straight distance between the points, not to each axis.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

TEST(TweenPathTest, LinearPathsAtKnownFractions) {
  // Segments of 10 and 2: constant speed splits time by length, otherwise by segment.
  const TweenPath path({{0, 0, 0}, {10, 0, 0}, {10, 2, 0}}, PathType::Linear);
  EXPECT_FLOAT_EQ(path.Length(), 12.0f);
  struct Case {
    float fraction;
    bool constantSpeed;
    Vector3 expected;
  };
  // At 0.25 with constant speed the point is 3 of 12 units along. By segment, 0.25 of two segments
  // is half of the first, so x is 5. Fractions below 0 or above 1 give the first or last point.
  const Case cases[] = {
      {0.0f, true, {0, 0, 0}},   {0.25f, true, {3, 0, 0}},          {0.5f, true, {6, 0, 0}},
      {0.75f, true, {9, 0, 0}},  {11.0f / 12.0f, true, {10, 1, 0}}, {1.0f, true, {10, 2, 0}},
      {0.25f, false, {5, 0, 0}}, {0.5f, false, {10, 0, 0}},         {0.75f, false, {10, 1, 0}},
      {-1.0f, false, {0, 0, 0}}, {2.0f, true, {10, 2, 0}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Near(path.PointAt(c.fraction, c.constantSpeed), c.expected))
        << c.fraction << (c.constantSpeed ? " constant" : " by segment");
}

TEST(TweenPathTest, CatmullRomPassesThroughEveryPoint) {
  const std::vector<Vector3> points{{0, 0, 0}, {4, 2, 0}, {8, 0, 0}, {12, 3, 1}};
  const TweenPath path(points, PathType::CatmullRom);
  // Four points make three segments, so point i sits at fraction i / 3 when time is split by
  // segment.
  for (size_t i = 0; i < points.size(); ++i)
    EXPECT_TRUE(Near(path.PointAt(static_cast<float>(i) / 3.0f, false), points[i]))
        << "point " << i;
  const TweenPath straight(points, PathType::Linear);
  // The curve bends through the same points that the straight path joins directly, so it has to be
  // longer.
  EXPECT_GT(path.Length(), straight.Length());
}

TEST(TweenPathTest, ConstantSpeedCoversEqualDistancesInEqualSteps) {
  // Segments of very different lengths: by segment the speed would change eightfold.
  const TweenPath path({{0, 0, 0}, {1, 1, 0}, {9, 1, 0}, {10, 0, 0}}, PathType::CatmullRom);
  // A negative value marks that no step has been measured yet, as a real distance can't be below
  // 0. The first step then becomes the yardstick.
  float first = -1;
  Vector3 previous = path.PointAt(0.0f);
  for (int i = 1; i <= 40; ++i) {
    const Vector3 p = path.PointAt(i / 40.0f);
    const float step = glm::length(p - previous);
    if (first < 0) first = step;
    // The 5% leeway is needed because the straight distance between two samples is a little
    // shorter than the curve between them.
    EXPECT_NEAR(step, first, 0.05f * first) << i;
    previous = p;
  }
}

TEST(TweenPathTest, RepeatedPointsCountOnce) {
  // The doubled ends fall away and one segment from x = 1 to x = 3 is left, with its middle at 2.
  const TweenPath path({{1, 1, 1}, {1, 1, 1}, {3, 1, 1}, {3, 1, 1}}, PathType::CatmullRom);
  EXPECT_EQ(path.segmentCount(), 1u);
  EXPECT_TRUE(Near(path.PointAt(0.5f), {2, 1, 1}));
  // A lone point has no segment and no length, and every fraction must still give that point.
  const TweenPath single({{5, 5, 5}}, PathType::Linear);
  EXPECT_TRUE(Near(single.PointAt(0.7f), {5, 5, 5}));
}

class PathTweenTest : public TweenWorld {};

TEST_F(PathTweenTest, FollowsTheWaypointsFromTheCurrentPosition) {
  Transform* heli = MakeObject("Helicopter")->transform();
  heli->SetPosition({0, 0, 0});
  bool arrived = false;
  // With the start added, the path has two legs of 10 units and takes 2 s, so 10 units per second:
  // x is 5 after 0.5 s, and after 1.5 s the object is halfway up the second leg.
  Tweens::Path(heli, {{10, 0, 0}, {10, 10, 0}}, 2.0f)
      .SetEase(Ease::Linear)
      .SetId("Path")
      .OnComplete([&] { arrived = true; });
  StepFrame(QUARTER);
  StepFrame(QUARTER);
  EXPECT_TRUE(Near(heli->position(), {5, 0, 0}));
  StepFrame(QUARTER);
  StepFrame(QUARTER);
  StepFrame(QUARTER);
  StepFrame(QUARTER);
  EXPECT_TRUE(Near(heli->position(), {10, 5, 0}));
  StepFrame(QUARTER);
  StepFrame(QUARTER);
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(Near(heli->position(), {10, 10, 0}));
}

TEST_F(PathTweenTest, FacesAlongThePathAndMovesLocallyWhenAsked) {
  Transform* parent = MakeObject("Parent")->transform();
  // The parent sits off the origin so that local and world positions differ. Otherwise a path that
  // ignored the local option would pass too.
  parent->SetPosition({100, 0, 0});
  Transform* unit = GameObject::Create("Unit", parent)->transform();
  PathOptions options;
  options.orientToPath = true;
  options.local = true;
  // Both legs are 4 units long, so a quarter of the time covers 2 units. The first checks fall on
  // the leg along z, the later ones on the leg along x.
  Tweens::Path(unit, {{0, 0, 4}, {4, 0, 4}}, 1.0f, options).SetEase(Ease::Linear);
  StepFrame(QUARTER);
  EXPECT_TRUE(Near(unit->localPosition(), {0, 0, 2}));
  EXPECT_TRUE(Near(unit->forward(), {0, 0, 1}, 1e-3f));
  StepFrame(QUARTER);
  StepFrame(QUARTER);
  EXPECT_TRUE(Near(unit->localPosition(), {2, 0, 4}));
  EXPECT_TRUE(Near(unit->forward(), {1, 0, 0}, 1e-3f));
  EXPECT_TRUE(Near(unit->position(), {102, 0, 4}));
  StepFrame(QUARTER);
  EXPECT_TRUE(Near(unit->forward(), {1, 0, 0}, 1e-3f));  // at the end it keeps facing the last way
}

TEST_F(PathTweenTest, RelativeWaypointsAreOffsetsFromTheStart) {
  Transform* t = MakeObject()->transform();
  t->SetPosition({1, 2, 3});
  // Each waypoint is measured from the start, not from the one before: (1, 2, 3) plus (2, 0, 2)
  // gives (3, 2, 5). Adding them up in turn would end at z = 7.
  Tweens::Path(t, {{0, 0, 2}, {2, 0, 2}}, 1.0f, {.type = PathType::CatmullRom})
      .SetRelative()
      .SetEase(Ease::Linear);
  StepSeconds(1.5);
  EXPECT_TRUE(Near(t->position(), {3, 2, 5}));
}

TEST_F(PathTweenTest, SpeedBasedPathsTakeTheirLengthOverTheSpeed) {
  Transform* t = MakeObject()->transform();
  uint64_t doneAt = 0;
  // With SetSpeedBased the last argument is a speed, not a duration. Read as seconds, it would
  // finish at frame 120 instead of 180.
  Tweens::Path(t, {{3, 0, 0}, {3, 0, 3}}, 2.0f)
      .SetSpeedBased()
      .SetEase(Ease::Linear)
      .OnComplete([&] { doneAt = Time::frameCount(); });
  StepSeconds(4);
  EXPECT_EQ(doneAt, 180u);  // 6 units at 2 per second
}

}  // namespace
}  // namespace rs::testing
