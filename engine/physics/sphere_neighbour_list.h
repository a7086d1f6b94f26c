#pragma once
// SphereNeighbourList: the pairs among the grid's sphere triggers that are near enough to touch
// within a skin, kept from step to step. A standing fight changes little between two steps,
// so instead of searching the grid for every sphere's partners each step, the physics world
// tests only the listed pairs, and searches again when the list may miss one: a sphere moved
// more than half the skin since the search (two of them then closed in by at most the skin),
// or the spheres, their sizes, their layers or the layer rules changed.
//
// Spheres are given in creation order; pairs come out as (i, j), i < j, i rising and j rising
// within each i, which is the order the pair table keeps.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace rs::detail {

class SphereNeighbourList {
 public:
  struct Sphere {
    Vector3 center{0.0f};
    float radius = 0.0f;
    uint64_t serial = 0;  // who it is: another sphere at an index means a new search
    int layer = 0;
  };
  using LayerMasks = std::array<uint32_t, 32>;  // bit j of masks[i]: layers i and j meet

  explicit SphereNeighbourList(float skin = 1.0f) : skin_(skin) {}

  // Whether the listed pairs still hold every pair of `spheres` that can touch.
  bool Holds(const std::vector<Sphere>& spheres, const LayerMasks& masks) const;
  // Lists every pair whose layers meet and whose centres are no farther apart than the radii
  // and the skin. Spheres whose position or size is not finite are in no pair.
  void Rebuild(const std::vector<Sphere>& spheres, const LayerMasks& masks);
  void Clear();

  // visit(i, j) for every listed pair, in order.
  template <class Visit>
  void ForEachPair(Visit&& visit) const {
    for (uint32_t i = 0; i + 1 < starts_.size(); ++i)
      for (uint32_t p = starts_[i]; p < starts_[i + 1]; ++p) visit(i, partners_[p]);
  }
  size_t PairCount() const { return partners_.size(); }

 private:
  float skin_;
  bool built_ = false;
  std::vector<Sphere> builtFrom_;
  LayerMasks masks_{};
  std::vector<uint32_t> starts_;    // where sphere i's partners begin (one past the end last)
  std::vector<uint32_t> partners_;  // later spheres, rising
};

}  // namespace rs::detail
