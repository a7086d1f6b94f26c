#pragma once
// DrawBatcher: orders the visible items of a frame and groups them into instanced draws.
//   Opaque items sort by queue, then shader, material, mesh and sub-mesh, so that identical
//   things sit next to each other and a crowd of a hundred soldiers costs one draw per part.
//   Items share a draw when mesh, sub-mesh, material and shadow receiving match and their
//   property blocks match apart from "_Color" (which travels per instance).
//   Transparent items sort by queue, sorting order, then back to front; only neighbours that
//   could share a draw are merged, so the back-to-front order is kept.
//   Shadow casters share a draw whenever mesh and sub-mesh match; depth needs nothing else.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_item.h"

namespace rs {

struct VisibleItem {
  const DrawItem* item = nullptr;
  uint32_t index = 0;      // position in the frame's item list, the final tie-break
  float depth = 0.0f;      // distance along the camera's forward axis
  uint64_t blockHash = 0;  // of the property block without "_Color"; 0 without a block

  static VisibleItem Make(const DrawItem& item, uint32_t index, float depth);
};

// A run of sorted items drawn as one instanced draw.
struct DrawBatch {
  uint32_t first = 0;
  uint32_t count = 0;
};

class DrawBatcher {
 public:
  static void SortOpaque(std::vector<VisibleItem>& items);
  static void SortTransparent(std::vector<VisibleItem>& items);
  static void SortShadowCasters(std::vector<VisibleItem>& items);

  static bool CanShareBatch(const VisibleItem& a, const VisibleItem& b);
  static bool CanShareShadowBatch(const VisibleItem& a, const VisibleItem& b);

  // Groups sorted items into batches of at most maxInstances; instancing off on a material
  // (or maxInstances 1) gives one draw per item.
  static void BuildBatches(std::span<const VisibleItem> sorted, int maxInstances,
                           std::vector<DrawBatch>& out);
  static void BuildShadowBatches(std::span<const VisibleItem> sorted, int maxInstances,
                                 std::vector<DrawBatch>& out);
};

}  // namespace rs
