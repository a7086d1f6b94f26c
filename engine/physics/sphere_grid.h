#pragma once
// SphereGrid: spheres sorted into square columns on the ground plane (x, z; any height), so
// that "which of them reach this box" looks at the columns under the box instead of at every
// sphere. The physics world keeps one per trigger layer it serves this way and rebuilds it
// before each step, when the crowd's zones and detection triggers have moved.
//
// A column list keeps the order the spheres were given in, so a caller that hands them over
// in creation order gets candidates of one column in creation order too.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace rs::detail {

class SphereGrid {
 public:
  struct Sphere {
    Vector3 center{0.0f};
    float radius = 0.0f;
  };

  // Sorts `spheres` into columns (the grid keeps its own copy). Visits name a sphere by its
  // entry in `ids` when given, else by its place in `spheres`. Spheres whose position or size
  // is not finite reach nothing and are left out.
  void Rebuild(const std::vector<Sphere>& spheres, const std::vector<uint32_t>* ids = nullptr);
  void Clear();

  bool empty() const { return items_.empty(); }
  // The largest radius among the spheres held: how far past a box a candidate may sit.
  float maxRadius() const { return maxRadius_; }

  // Calls visit(id) for every held sphere whose own box meets the box from `low` to `high`
  // (a superset of the spheres that touch anything inside it; the caller tests exactly).
  // Only ids above `after` are visited; with ids given in rising order (as the physics world
  // gives them) the lower ones of a column are skipped without being looked at.
  template <class Visit>
  void ForEachNear(Vector3 low, Vector3 high, Visit&& visit, int64_t after = -1) const {
    if (items_.empty()) return;
    const float reach = maxRadius_;
    int x0, x1, z0, z1;
    if (!ColumnRange(low.x - reach, high.x + reach, originX_, columnsX_, x0, x1)) return;
    if (!ColumnRange(low.z - reach, high.z + reach, originZ_, columnsZ_, z0, z1)) return;
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const size_t column =
            static_cast<size_t>(z) * static_cast<size_t>(columnsX_) + static_cast<size_t>(x);
        const Item* begin = items_.data() + starts_[column];
        const Item* end = items_.data() + starts_[column + 1];
        if (after >= 0 && rising_)
          begin = std::upper_bound(begin, end, static_cast<uint32_t>(after),
                                   [](uint32_t id, const Item& item) { return id < item.index; });
        for (const Item* it = begin; it != end; ++it) {
          const Item& item = *it;
          if (static_cast<int64_t>(item.index) <= after) continue;
          const Sphere& s = item.sphere;
          if (s.center.x + s.radius < low.x || s.center.x - s.radius > high.x ||
              s.center.y + s.radius < low.y || s.center.y - s.radius > high.y ||
              s.center.z + s.radius < low.z || s.center.z - s.radius > high.z)
            continue;
          visit(item.index);
        }
      }
  }

 private:
  bool ColumnRange(float from, float to, float origin, int count, int& first, int& last) const;

  // A sphere kept with its index, column by column: a column's candidates lie side by side.
  struct Item {
    Sphere sphere;
    uint32_t index;
  };
  std::vector<Item> items_;
  std::vector<uint32_t> starts_;  // where each column begins in items_ (one past the end last)
  float maxRadius_ = 0.0f;
  bool rising_ = true;  // ids rise within every column
  float cell_ = 1.0f;
  float originX_ = 0.0f, originZ_ = 0.0f;
  int columnsX_ = 0, columnsZ_ = 0;
};

}  // namespace rs::detail
