#pragma once
// DrawBatcher: orders the visible items of a frame and groups them into instanced draws.
//   Opaque items sort by queue, then shader, material, mesh and sub-mesh, so that identical
//   things sit next to each other and a crowd of a hundred soldiers costs one draw per part.
//   Items share a draw when mesh, sub-mesh, material and shadow receiving match and their
//   property blocks match apart from what travels per instance: "_Color" and the hit glow
//   ("_RimColor", "_RimPower").
//   Transparent items sort by queue, sorting order, then back to front; only neighbours are
//   grouped, so the back-to-front order is kept: neighbours with the same mesh share an
//   instanced draw, and small neighbours with the same material but different meshes (particle
//   systems, world-space canvases) are merged into one mesh for the frame (MergedGeometry);
//   alpha-blended and additive particles with the same texture merge too, premultiplied.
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
  uint64_t blockHash = 0;  // of the property block without the per-instance values; 0 without

  static VisibleItem Make(const DrawItem& item, uint32_t index, float depth);
};

// A run of sorted items drawn as one instanced draw, or, when merged, as one mesh baked from
// all of them.
struct DrawBatch {
  uint32_t first = 0;
  uint32_t count = 0;
  bool merged = false;
  // A merged run of particles that blend differently (alpha-blended smoke among additive
  // flashes): baked with premultiplied colours and drawn with premultiplied blending, which
  // gives each its own material's result in the same back-to-front order.
  bool premultiplied = false;
};

class DrawBatcher {
 public:
  // The properties that travel per instance and so never split a batch.
  static std::span<const PropertyName> PerInstanceProperties();
  // An item's per-instance values: its "_Color" (block, else material); its hit glow as the
  // Lit shader reads it (rgb the "_RimColor" times its alpha, w the "_RimPower"; block, else
  // material, else the shader's default).
  static glm::vec4 InstanceColor(const DrawItem& item);
  static glm::vec4 InstanceRim(const DrawItem& item);

  static void SortOpaque(std::vector<VisibleItem>& items);
  static void SortTransparent(std::vector<VisibleItem>& items);
  static void SortShadowCasters(std::vector<VisibleItem>& items);

  static bool CanShareBatch(const VisibleItem& a, const VisibleItem& b);
  static bool CanShareShadowBatch(const VisibleItem& a, const VisibleItem& b);
  // Different meshes that may be baked into one draw: same material and overrides (the
  // colour folds into the vertices, the glow must agree), both small enough.
  static bool CanMergeGeometry(const VisibleItem& a, const VisibleItem& b);
  // Particles whose materials differ only in blending alpha or additive (same texture and
  // settings) may be baked into one premultiplied draw.
  static bool CanMergePremultiplied(const VisibleItem& a, const VisibleItem& b);

  // Groups sorted items into batches of at most maxInstances; instancing off on a material
  // (or maxInstances 1) gives one draw per item.
  static void BuildBatches(std::span<const VisibleItem> sorted, int maxInstances,
                           std::vector<DrawBatch>& out);
  static void BuildShadowBatches(std::span<const VisibleItem> sorted, int maxInstances,
                                 std::vector<DrawBatch>& out);
  // Transparent runs: instanced where the mesh repeats, merged where it changes.
  static void BuildTransparentBatches(std::span<const VisibleItem> sorted, int maxInstances,
                                      std::vector<DrawBatch>& out);
};

}  // namespace rs
