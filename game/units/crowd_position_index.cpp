/*
 * Copies the members' positions and buckets them into a ground grid over x and z. Rebuild measures
 * the bounds, picks a cell size, then counting-sorts the member numbers so that starts_[c] to
 * starts_[c + 1] delimits cell c in members_. Nearest walks those arrays and skips cells by
 * CellGap, so it answers for the positions of the last Rebuild.
 */
#include "game/units/crowd_position_index.h"

#include <algorithm>
#include <cmath>

namespace roadsquad {
namespace {

// Beyond this the cell arithmetic would lose the metres; a crowd never spreads so far.
constexpr double kMaxExtent = 1e6;

bool Finite(rs::Vector3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

void CrowdPositionIndex::Clear() {
  positions_.clear();
  members_.clear();
  starts_.clear();
  columnsX_ = columnsZ_ = 0;
  usable_ = false;
}

void CrowdPositionIndex::Rebuild(const std::vector<rs::Vector3>& positions) {
  Clear();
  positions_ = positions;
  usable_ = true;
  if (positions_.empty()) return;
  float minX = positions_[0].x, maxX = minX, minZ = positions_[0].z, maxZ = minZ;
  for (const rs::Vector3& p : positions_) {
    if (!Finite(p)) {
      // positions_ stays filled, so size() still counts the crowd while Nearest answers -1.
      usable_ = false;
      return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  float reach = 0.0f;
  for (const rs::Vector3& p : positions_)
    reach = std::max({reach, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  slack_ = 1e-3f + reach * 1e-6f;
  const double width = static_cast<double>(maxX) - minX;
  const double depth = static_cast<double>(maxZ) - minZ;
  if (width > kMaxExtent || depth > kMaxExtent) {
    usable_ = false;
    return;
  }
  // About one member per cell where they stand close, and never many more cells than members
  // however far apart the outermost ones are.
  const double count = static_cast<double>(positions_.size());
  // At least 18, so the doubling below ends at the latest with a single cell. 100 members along a
  // 1000 by 0 line start at 0.5 (2001 cells, budget 216) and stop at 8 (126 cells).
  const double budget = 2.0 * count + 16.0;
  double cell = std::max(0.5, std::sqrt(width * depth / count));
  while ((std::floor(width / cell) + 1.0) * (std::floor(depth / cell) + 1.0) > budget) cell *= 2.0;
  cell_ = static_cast<float>(cell);
  originX_ = minX;
  originZ_ = minZ;
  columnsX_ = static_cast<int>(std::floor(width / cell)) + 1;
  columnsZ_ = static_cast<int>(std::floor(depth / cell)) + 1;

  // A counting sort by cell keeps the crowd order inside each cell.
  const size_t cells = static_cast<size_t>(columnsX_) * static_cast<size_t>(columnsZ_);
  std::vector<uint32_t> cellOf(positions_.size());
  starts_.assign(cells + 1, 0);
  for (size_t k = 0; k < positions_.size(); ++k) {
    // Float division can put a member on the far edge one column too far; the clamp keeps it in
    // the grid.
    const int x = std::clamp(static_cast<int>((positions_[k].x - originX_) / cell_), 0, columnsX_ - 1);
    const int z = std::clamp(static_cast<int>((positions_[k].z - originZ_) / cell_), 0, columnsZ_ - 1);
    cellOf[k] = static_cast<uint32_t>(z * columnsX_ + x);
    // Counted one place up, so the running sum yields beginnings: counts 2, 0, 3 become 0, 2, 2,
    // 5.
    ++starts_[cellOf[k] + 1];
  }
  for (size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
  members_.resize(positions_.size());
  std::vector<uint32_t> fill(starts_.begin(), starts_.end() - 1);
  for (size_t k = 0; k < positions_.size(); ++k) members_[fill[cellOf[k]]++] = static_cast<uint32_t>(k);
}

// Zero on an axis where the point lies within the cell's span. Leaving out height can only shorten
// the result, so no nearer member is skipped.
float CrowdPositionIndex::CellGap(rs::Vector3 from, int x, int z) const {
  const float left = originX_ + static_cast<float>(x) * cell_;
  const float back = originZ_ + static_cast<float>(z) * cell_;
  const float dx = std::max({left - from.x, from.x - (left + cell_), 0.0f});
  const float dz = std::max({back - from.z, from.z - (back + cell_), 0.0f});
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace roadsquad
