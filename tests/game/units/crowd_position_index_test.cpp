// CrowdPositionIndex against the walk it stands in for: over the members in crowd order, the
// smallest rs::math::Distance, the first on ties, only among the usable ones. Crowds of every
// shape (packed squares with exact ties, scattered, one member, heaps on one spot), points
// inside, beside and far outside them, and members switched off at random.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "game/units/crowd_position_index.h"

namespace roadsquad::testing {
namespace {

int NearestByWalk(const std::vector<rs::Vector3>& positions, const std::vector<bool>& usable,
                  rs::Vector3 from) {
  int nearest = -1;
  float nearestDistance = 0;
  for (size_t k = 0; k < positions.size(); ++k) {
    if (!usable[k]) continue;
    const float distance = rs::math::Distance(from, positions[k]);
    if (nearest < 0 || distance < nearestDistance) {
      nearest = static_cast<int>(k);
      nearestDistance = distance;
    }
  }
  return nearest;
}

struct CrowdShape {
  const char* name;
  int members;
  float spread;   // metres across
  bool onGrid;    // whole-metre spots: many exact ties
  float height;   // members stand between 0 and this high
  float usable;   // share of members that may be chosen
};

class CrowdPositionIndexTest : public ::testing::TestWithParam<CrowdShape> {};

TEST_P(CrowdPositionIndexTest, AnswersAsTheWalkDoesTiesIncluded) {
  const CrowdShape shape = GetParam();
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int round = 0; round < 20; ++round) {
    std::vector<rs::Vector3> positions;
    for (int k = 0; k < shape.members; ++k) {
      rs::Vector3 p{shape.spread * (unit(random) - 0.5f), shape.height * unit(random),
                    shape.spread * (unit(random) - 0.5f) + 40.0f};
      if (shape.onGrid) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
      positions.push_back(p);
    }
    std::vector<bool> usable;
    for (int k = 0; k < shape.members; ++k) usable.push_back(unit(random) < shape.usable);
    CrowdPositionIndex index;
    index.Rebuild(positions);
    ASSERT_TRUE(index.IsUsable());
    for (int q = 0; q < 200; ++q) {
      // Inside, around and far beyond the crowd; on the grid the points sit on spots too, so
      // that equal distances come up.
      const float reach = q % 4 == 0 ? 20.0f * shape.spread + 500.0f : 2.0f * shape.spread + 4.0f;
      rs::Vector3 from{reach * (unit(random) - 0.5f), 2.0f * unit(random),
                       reach * (unit(random) - 0.5f) + 40.0f};
      if (shape.onGrid) from = {std::round(from.x), 0.0f, std::round(from.z)};
      const int wanted = NearestByWalk(positions, usable, from);
      const int got = index.Nearest(from, [&](int k) { return usable[static_cast<size_t>(k)]; });
      ASSERT_EQ(got, wanted) << shape.name << ", round " << round << ", from " << from.x << ", "
                             << from.y << ", " << from.z;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CrowdPositionIndexTest,
    ::testing::Values(CrowdShape{"packed square", 400, 20, true, 0, 1.0f},
                      CrowdShape{"packed square, half of them down", 400, 20, true, 0, 0.5f},
                      CrowdShape{"scattered over a road", 150, 120, false, 3, 0.9f},
                      CrowdShape{"a heap on a few spots", 60, 2, true, 0, 0.7f},
                      CrowdShape{"one member", 1, 0, false, 0, 1.0f},
                      CrowdShape{"nobody usable", 50, 10, false, 0, 0.0f}),
    [](const ::testing::TestParamInfo<CrowdShape>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST(CrowdPositionIndex, AnEmptyOrBrokenCrowdAnswersNothing) {
  CrowdPositionIndex index;
  index.Rebuild({});
  EXPECT_EQ(index.Nearest({0, 0, 0}, [](int) { return true; }), -1);
  index.Rebuild({{0, 0, 0}, {NAN, 0, 0}});
  EXPECT_FALSE(index.IsUsable()) << "a member that is nowhere leaves the answer to the walk";
  index.Rebuild({{0, 0, 0}, {INFINITY, 0, 0}});
  EXPECT_FALSE(index.IsUsable());
}

}  // namespace
}  // namespace roadsquad::testing
