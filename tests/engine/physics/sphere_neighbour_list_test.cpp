// The neighbour list of the grid's spheres against a brute-force reference: over many steps of
// random moves, small and large, with spheres resized, moved to other layers, added and
// removed, the listed pairs (searched again whenever the list says it no longer holds) must
// contain every touching pair whose layers meet, in creation order, and never a pair whose
// layers don't.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/sphere_neighbour_list.h"

namespace rs::testing {
namespace {

using detail::SphereNeighbourList;
using Sphere = SphereNeighbourList::Sphere;

std::set<std::pair<uint32_t, uint32_t>> TouchingByBruteForce(
    const std::vector<Sphere>& spheres, const SphereNeighbourList::LayerMasks& masks) {
  std::set<std::pair<uint32_t, uint32_t>> touching;
  for (uint32_t i = 0; i < spheres.size(); ++i)
    for (uint32_t j = i + 1; j < spheres.size(); ++j) {
      if (!((masks[static_cast<size_t>(spheres[i].layer)] >> spheres[j].layer) & 1u)) continue;
      if (math::Distance(spheres[i].center, spheres[j].center) <= spheres[i].radius + spheres[j].radius)
        touching.insert({i, j});
    }
  return touching;
}

struct MoveCase {
  const char* name;
  float step;         // largest move per step and axis
  float jumpChance;   // a sphere jumps far (a teleport)
  float changeChance; // per step: one sphere resized, moved to another layer, added or removed
};

class SphereNeighbourListTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SphereNeighbourListTest, HoldsEveryTouchingPairThroughTheMoves) {
  const MoveCase c = GetParam();
  std::mt19937 random(77);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Two sides with a small zone and a large detection sphere each, as a fight has them:
  // layer 0 zones meet layer 3 detectors, layer 1 zones meet layer 2 detectors.
  SphereNeighbourList::LayerMasks masks{};
  masks[0] = 1u << 3;
  masks[3] = 1u << 0;
  masks[1] = 1u << 2;
  masks[2] = 1u << 1;
  std::vector<Sphere> spheres;
  uint64_t serial = 0;
  auto make = [&] {
    const int layer = static_cast<int>(unit(random) * 4) & 3;
    const float radius = layer == 0 || layer == 1 ? 0.5f : 4.0f + 6.0f * unit(random);
    return Sphere{{40 * unit(random) - 20, unit(random), 40 * unit(random) - 20}, radius, ++serial,
                  layer};
  };
  for (int i = 0; i < 160; ++i) spheres.push_back(make());

  SphereNeighbourList list;
  int searches = 0;
  for (int step = 0; step < 150; ++step) {
    for (Sphere& s : spheres) {
      s.center.x += c.step * (2 * unit(random) - 1);
      s.center.z += c.step * (2 * unit(random) - 1);
      if (unit(random) < c.jumpChance) s.center = {40 * unit(random) - 20, 0, 40 * unit(random) - 20};
    }
    if (unit(random) < c.changeChance) {
      const size_t k = static_cast<size_t>(unit(random) * static_cast<float>(spheres.size() - 1));
      switch (step % 4) {
        case 0: spheres[k].radius += 1.5f; break;
        case 1: spheres[k].layer = (spheres[k].layer + 1) & 3; break;
        case 2: spheres.push_back(make()); break;
        default: spheres.erase(spheres.begin() + static_cast<long>(k)); break;
      }
    }
    if (!list.Holds(spheres, masks)) {
      list.Rebuild(spheres, masks);
      ++searches;
    }
    std::vector<std::pair<uint32_t, uint32_t>> listed;
    list.ForEachPair([&](uint32_t i, uint32_t j) { listed.push_back({i, j}); });
    ASSERT_TRUE(std::is_sorted(listed.begin(), listed.end())) << "pairs in creation order";
    const std::set<std::pair<uint32_t, uint32_t>> listedSet(listed.begin(), listed.end());
    ASSERT_EQ(listedSet.size(), listed.size()) << "each pair once";
    for (const auto& [i, j] : listed) {
      ASSERT_LT(i, j);
      ASSERT_TRUE((masks[static_cast<size_t>(spheres[i].layer)] >> spheres[j].layer) & 1u)
          << "a pair whose layers don't meet";
    }
    for (const auto& pair : TouchingByBruteForce(spheres, masks))
      ASSERT_TRUE(listedSet.count(pair))
          << c.name << ", step " << step << ": spheres " << pair.first << " and " << pair.second
          << " touch but are not listed";
  }
  // A crowd that stands or walks keeps its list for several steps.
  if (c.step <= 0.06f && c.jumpChance == 0 && c.changeChance == 0) {
    EXPECT_LT(searches, 150 / 3) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, SphereNeighbourListTest,
                         ::testing::Values(MoveCase{"standing", 0.0f, 0.0f, 0.0f},
                                           MoveCase{"walking", 0.06f, 0.0f, 0.0f},
                                           MoveCase{"running", 0.3f, 0.0f, 0.0f},
                                           MoveCase{"teleports", 0.06f, 0.01f, 0.0f},
                                           MoveCase{"changing", 0.06f, 0.0f, 0.5f}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SphereNeighbourList, NewLayerRulesOrOtherSpheresMeanANewSearch) {
  SphereNeighbourList::LayerMasks masks{};
  masks.fill(0xFFFFFFFFu);
  std::vector<Sphere> spheres{{{0, 0, 0}, 1, 1, 0}, {{1, 0, 0}, 1, 2, 0}};
  SphereNeighbourList list;
  list.Rebuild(spheres, masks);
  EXPECT_TRUE(list.Holds(spheres, masks));
  SphereNeighbourList::LayerMasks apart = masks;
  apart[0] = 0;
  EXPECT_FALSE(list.Holds(spheres, apart)) << "the layer rules changed";
  std::vector<Sphere> other = spheres;
  other[1].serial = 3;
  EXPECT_FALSE(list.Holds(other, masks)) << "another sphere in the same place";
  list.Clear();
  EXPECT_FALSE(list.Holds(spheres, masks));
}

}  // namespace
}  // namespace rs::testing
