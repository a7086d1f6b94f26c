/*
 * Sorts the usable spheres into square x-z columns laid out as one flat table, where starts_ gives
 * the offset at which each column begins in items_. Rebuild measures the extent, picks a column
 * size, counts per column and then places the spheres, so the passes must skip the same ones.
 * ColumnRange turns an interval into column indices for the header's ForEachNear, which relies on
 * the cell size, origins and largest radius left by the last Rebuild.
 */
#include "engine/physics/sphere_grid.h"

#include <algorithm>
#include <cmath>

namespace rs::detail {
namespace {

bool Finite(const SphereGrid::Sphere& s) {
  return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.center.z) &&
         std::isfinite(s.radius) && s.radius >= 0.0f;
}

}  // namespace

void SphereGrid::Clear() {
  items_.clear();
  starts_.clear();
  maxRadius_ = 0.0f;
  columnsX_ = columnsZ_ = 0;
}

void SphereGrid::Rebuild(const std::vector<Sphere>& spheres, const std::vector<uint32_t>* ids) {
  Clear();
  float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
  size_t held = 0;
  for (const Sphere& s : spheres) {
    if (!Finite(s)) continue;
    if (held == 0) {
      minX = maxX = s.center.x;
      minZ = maxZ = s.center.z;
    }
    minX = std::min(minX, s.center.x);
    maxX = std::max(maxX, s.center.x);
    minZ = std::min(minZ, s.center.z);
    maxZ = std::max(maxZ, s.center.z);
    maxRadius_ = std::max(maxRadius_, s.radius);
    ++held;
  }
  if (held == 0) return;

  // Columns about as wide as a sphere, or as the spacing of the spheres where they are
  // sparse; never many more columns than spheres, however far apart the extremes lie.
  const double width = static_cast<double>(maxX) - minX;
  const double depth = static_cast<double>(maxZ) - minZ;
  const double budget = 4.0 * static_cast<double>(held) + 16.0;
  double cell = std::max({2.0 * maxRadius_, 0.5, std::sqrt(width * depth / held)});
  // Both square roots vanish when the spheres stand in a line, so the doubling below bounds the
  // count: ten spheres of radius 0.5 over width 1000 and depth 0 start at cell 1 and stop at 32,
  // giving 32 columns against a budget of 56.
  cell = std::max(cell, std::sqrt(width * depth / budget));
  while ((std::floor(width / cell) + 1.0) * (std::floor(depth / cell) + 1.0) > budget) cell *= 2.0;
  cell_ = static_cast<float>(cell);
  originX_ = minX;
  originZ_ = minZ;
  columnsX_ = static_cast<int>(std::floor(width / cell)) + 1;
  columnsZ_ = static_cast<int>(std::floor(depth / cell)) + 1;

  // A counting sort by column keeps the given order inside each column.
  const size_t columns = static_cast<size_t>(columnsX_) * static_cast<size_t>(columnsZ_);
  std::vector<uint32_t> columnOf(spheres.size(), UINT32_MAX);
  starts_.assign(columns + 1, 0);
  for (size_t i = 0; i < spheres.size(); ++i) {
    if (!Finite(spheres[i])) continue;
    // Rounding the column size to float can push the farthest sphere one column past the edge,
    // hence the clamp.
    const int x =
        std::clamp(static_cast<int>((spheres[i].center.x - originX_) / cell_), 0, columnsX_ - 1);
    const int z =
        std::clamp(static_cast<int>((spheres[i].center.z - originZ_) / cell_), 0, columnsZ_ - 1);
    columnOf[i] = static_cast<uint32_t>(z * columnsX_ + x);
    // Counting one slot ahead lets the running sum turn counts into starts: 2, 0, 3 become 0, 2,
    // 2, 5.
    ++starts_[columnOf[i] + 1];
  }
  for (size_t c = 0; c < columns; ++c) starts_[c + 1] += starts_[c];
  items_.resize(held);
  std::vector<uint32_t> fill(starts_.begin(), starts_.end() - 1);
  rising_ = true;
  for (size_t i = 0; i < spheres.size(); ++i) {
    if (columnOf[i] == UINT32_MAX) continue;
    const uint32_t id = ids ? (*ids)[i] : static_cast<uint32_t>(i);
    uint32_t& slot = fill[columnOf[i]];
    // Equal or falling ids inside a column rule out the binary search in ForEachNear, which then
    // checks the ids one by one.
    if (slot > starts_[columnOf[i]] && items_[slot - 1].index >= id) rising_ = false;
    items_[slot++] = {spheres[i], id};
  }
}

bool SphereGrid::ColumnRange(float from, float to, float origin, int count, int& first,
                             int& last) const {
  if (!(from <= to)) return false;  // also refuses NaN boxes
  // Kept in double and clamped before the casts, since the column of a huge or infinite box would
  // not fit an int.
  const double a = std::floor((static_cast<double>(from) - origin) / cell_);
  const double b = std::floor((static_cast<double>(to) - origin) / cell_);
  if (b < 0.0 || a > count - 1) return false;
  first = static_cast<int>(std::max(a, 0.0));
  last = static_cast<int>(std::min(b, static_cast<double>(count - 1)));
  return true;
}

}  // namespace rs::detail
