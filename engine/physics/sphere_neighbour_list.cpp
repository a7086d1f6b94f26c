/*
 * Keeps sphere pairs in flat form, starts_ indexing partners_, together with a copy of the input
 * they were built from. Holds compares the present spheres with that copy; when it returns false,
 * Rebuild has to run before ForEachPair covers the touching pairs again. Rebuild finds candidates
 * through one SphereGrid per layer, tests them by distance, and records each pair under its
 * earlier sphere.
 */
#include "engine/physics/sphere_neighbour_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "engine/physics/sphere_grid.h"

namespace rs::detail {
namespace {

bool Finite(const SphereNeighbourList::Sphere& s) {
  return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.center.z) &&
         std::isfinite(s.radius) && s.radius >= 0.0f;
}

// Kept back from half the skin, so that float rounding in the move and in the distances can
// never let a pair through that the skin should have caught.
constexpr float kMoveMargin = 0.01f;

}  // namespace

// Dropping built_ is what makes Holds refuse until the next Rebuild; masks_ may stay, as it is
// compared only after that flag.
void SphereNeighbourList::Clear() {
  built_ = false;
  builtFrom_.clear();
  starts_.clear();
  partners_.clear();
}

bool SphereNeighbourList::Holds(const std::vector<Sphere>& spheres, const LayerMasks& masks) const {
  if (!built_ || spheres.size() != builtFrom_.size() || masks != masks_) return false;
  // With a skin of 1 a sphere may move 0.49, so two can close in by 0.98 at most and a pair left
  // out of the list still has a gap.
  const float allowed = 0.5f * skin_ - kMoveMargin;
  const double allowed2 = static_cast<double>(allowed) * allowed;
  for (size_t i = 0; i < spheres.size(); ++i) {
    const Sphere& now = spheres[i];
    const Sphere& then = builtFrom_[i];
    if (now.serial != then.serial || now.layer != then.layer || !(now.radius == then.radius))
      return false;
    // A sphere that was nowhere (and is in no pair) must be searched for once it is somewhere.
    if (!Finite(now) || !Finite(then)) {
      if (Finite(now) != Finite(then)) return false;
      continue;
    }
    // Measured from the last rebuild, not the last step, so slow drift adds up until it forces a
    // new search.
    const double dx = static_cast<double>(now.center.x) - then.center.x;
    const double dy = static_cast<double>(now.center.y) - then.center.y;
    const double dz = static_cast<double>(now.center.z) - then.center.z;
    if (dx * dx + dy * dy + dz * dz > allowed2) return false;
  }
  return true;
}

void SphereNeighbourList::Rebuild(const std::vector<Sphere>& spheres, const LayerMasks& masks) {
  built_ = true;
  builtFrom_ = spheres;
  masks_ = masks;
  starts_.assign(spheres.size() + 1, 0);
  partners_.clear();

  // One grid per layer, each sphere grown by half the skin; members in creation order.
  constexpr int kLayers = 32;
  std::array<std::vector<SphereGrid::Sphere>, kLayers> byLayer;
  std::array<std::vector<uint32_t>, kLayers> members;
  uint32_t filled = 0;
  const float half = 0.5f * skin_;
  for (uint32_t i = 0; i < spheres.size(); ++i) {
    if (!Finite(spheres[i])) continue;
    const size_t layer = static_cast<size_t>(spheres[i].layer & 31);
    // Growing the stored and the searching sphere by half the skin each makes their boxes meet
    // whenever the gap is within the whole skin.
    byLayer[layer].push_back({spheres[i].center, spheres[i].radius + half});
    members[layer].push_back(i);
    filled |= 1u << layer;
  }
  std::array<SphereGrid, kLayers> grids;
  for (int layer = 0; layer < kLayers; ++layer)
    if ((filled >> layer) & 1u)
      grids[static_cast<size_t>(layer)].Rebuild(byLayer[static_cast<size_t>(layer)],
                                                &members[static_cast<size_t>(layer)]);

  // Later partners are marked in a bit set over the creation order and read back in order.
  std::vector<uint64_t> marks((spheres.size() + 63) / 64, 0);
  for (uint32_t i = 0; i < spheres.size(); ++i) {
    // Written before the early exits, so a sphere that is skipped still gets an empty range.
    starts_[i] = static_cast<uint32_t>(partners_.size());
    const Sphere& a = spheres[i];
    if (!Finite(a)) continue;
    // Only the earlier sphere's row is consulted, so the masks need to be symmetric or the pairs
    // would depend on creation order.
    const uint32_t meets = masks[static_cast<size_t>(a.layer & 31)] & filled;
    if (meets == 0) continue;
    const float reach = a.radius + half;
    // Starts as an empty range, so nothing is read back when no partner is marked.
    size_t lowWord = marks.size(), highWord = 0;
    for (int layer = 0; layer < kLayers; ++layer) {
      if (!((meets >> layer) & 1u)) continue;
      grids[static_cast<size_t>(layer)].ForEachNear(
          a.center - Vector3(reach), a.center + Vector3(reach),
          [&](uint32_t j) {
            const Sphere& b = spheres[j];
            const double dx = static_cast<double>(a.center.x) - b.center.x;
            const double dy = static_cast<double>(a.center.y) - b.center.y;
            const double dz = static_cast<double>(a.center.z) - b.center.z;
            const double within = static_cast<double>(a.radius) + b.radius + skin_;
            if (dx * dx + dy * dy + dz * dz > within * within) return;
            // Layers are searched one after another, and the bits merge their partners into rising
            // order: j = 70 sets bit 6 of word 1 and is read back as 64 + 6.
            marks[j / 64] |= 1ull << (j % 64);
            lowWord = std::min<size_t>(lowWord, j / 64);
            highWord = std::max<size_t>(highWord, j / 64);
          },
          static_cast<int64_t>(i));
    }
    for (size_t w = lowWord; w <= highWord && w < marks.size(); ++w) {
      // Zeroed while being read, which leaves the set clear for the next sphere.
      uint64_t bits = std::exchange(marks[w], 0);
      while (bits) {
        partners_.push_back(static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
        bits &= bits - 1;
      }
    }
  }
  starts_[spheres.size()] = static_cast<uint32_t>(partners_.size());
}

}  // namespace rs::detail
