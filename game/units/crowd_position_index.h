#pragma once
// CrowdPositionIndex: where the crowd's members stood when it was built, sorted into square
// cells on the ground, so that "which usable member is nearest to this point" looks at the
// cells around the point instead of at every member. Every enemy in a fight asks that once a
// frame; across the whole crowd the answer would cost crowd size times enemy count.
//
// The answer is exactly the one a walk over the members in crowd order gives: the smallest
// rs::math::Distance from the point (the same float function on the same values), the first
// in crowd order on ties. The owner rebuilds the index whenever a member may have moved; the
// index itself never reads a member's live position.
//
//   index.Rebuild(positions);                                   // crowd order
//   int k = index.Nearest(from, [&](int k) { return IsAlive(k); });  // -1: none usable

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace roadsquad {

class CrowdPositionIndex {
 public:
  // Sorts the positions (given in crowd order) into cells. An index holding a position that is
  // not finite answers nothing (IsUsable() is false): the caller walks the crowd instead.
  void Rebuild(const std::vector<rs::Vector3>& positions);
  void Clear();

  bool IsUsable() const { return usable_; }
  size_t size() const { return positions_.size(); }

  // The nearest member for which usable(k) holds, by crowd order k on ties; -1 when none does.
  // `from` must be finite (a walk from a point that is not would take the first usable member).
  template <class Usable>
  int Nearest(rs::Vector3 from, Usable&& usable) const;

 private:
  // The ground distance from `from` to cell (x, z): never more than to anything inside it.
  float CellGap(rs::Vector3 from, int x, int z) const;

  std::vector<rs::Vector3> positions_;  // by crowd order
  std::vector<uint32_t> members_;       // crowd orders, cell by cell, rising inside a cell
  std::vector<uint32_t> starts_;        // where each cell begins in members_ (one past the end last)
  float cell_ = 1.0f;
  float originX_ = 0.0f, originZ_ = 0.0f;
  int columnsX_ = 0, columnsZ_ = 0;
  float slack_ = 1e-3f;  // for the members' own coordinates
  bool usable_ = false;
};

template <class Usable>
int CrowdPositionIndex::Nearest(rs::Vector3 from, Usable&& usable) const {
  if (!usable_ || positions_.empty()) return -1;
  // How far a cell's bound may fall short of a true distance through float rounding, which
  // grows with the size of the coordinates.
  const float reach = std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(from.z)});
  const float slack = std::max(slack_, 1e-3f + reach * 1e-6f);
  int best = -1;
  float bestDistance = 0.0f;
  auto beyond = [&](double gap) { return gap > bestDistance + slack + bestDistance * 1e-5f; };
  // The walk keeps the first of the nearest: the lowest crowd order among equal distances.
  auto consider = [&](uint32_t k) {
    const float distance = rs::math::Distance(from, positions_[k]);
    if (best >= 0 && !(distance < bestDistance) &&
        !(distance == bestDistance && static_cast<int>(k) < best))
      return;
    if (!usable(static_cast<int>(k))) return;
    best = static_cast<int>(k);
    bestDistance = distance;
  };
  auto visit = [&](int64_t x, int64_t z) {
    if (x < 0 || x >= columnsX_ || z < 0 || z >= columnsZ_) return;
    if (best >= 0 && beyond(CellGap(from, static_cast<int>(x), static_cast<int>(z)))) return;
    const size_t cell = static_cast<size_t>(z) * static_cast<size_t>(columnsX_) +
                        static_cast<size_t>(x);
    for (uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) consider(members_[i]);
  };
  // Rings of cells around the point's own cell, which may lie outside the grid: every cell of
  // ring r is at least r - 1 cells away from the point, so once that passes the best distance,
  // no later ring holds anything nearer, nor anything as near. (A far point's cell is pulled
  // in to a bounded distance; that only makes the ring bound smaller, never wrong.)
  constexpr double kFar = 1 << 30;
  const int64_t px = static_cast<int64_t>(
      std::clamp(std::floor((static_cast<double>(from.x) - originX_) / cell_), -kFar, kFar));
  const int64_t pz = static_cast<int64_t>(
      std::clamp(std::floor((static_cast<double>(from.z) - originZ_) / cell_), -kFar, kFar));
  const int64_t lastX = columnsX_ - 1, lastZ = columnsZ_ - 1;
  const int64_t firstRing = std::max({int64_t{0}, -px, px - lastX, -pz, pz - lastZ});
  const int64_t lastRing = std::max({px, lastX - px, pz, lastZ - pz});
  for (int64_t r = firstRing; r <= lastRing; ++r) {
    if (best >= 0 && beyond(static_cast<double>(r - 1) * cell_)) break;
    if (r == 0) {
      visit(px, pz);
      continue;
    }
    for (int64_t z = std::max(pz - r, int64_t{0}); z <= std::min(pz + r, lastZ); ++z) {
      if (z == pz - r || z == pz + r) {
        for (int64_t x = std::max(px - r, int64_t{0}); x <= std::min(px + r, lastX); ++x)
          visit(x, z);
      } else {
        visit(px - r, z);
        visit(px + r, z);
      }
    }
  }
  return best;
}

}  // namespace roadsquad
