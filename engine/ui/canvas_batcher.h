#pragma once
// CanvasBatcher: turns what a drawing root shows into one mesh with one sub-mesh per batch.
// Graphics are copied in draw order into the root canvas's local space, tinted by their
// selectable tint and their groups' alpha, and clipped to their masks; a new batch starts
// only when the texture or material changes, so the usual screen (panels, icons and labels
// from the UI atlas) is a single batch. The mesh is re-uploaded only when its contents change.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace rs {

struct UiDrawBatch {
  TexturePtr texture;
  MaterialPtr material;              // a graphic's own material, or null for the UI material
  MaterialPropertyBlock properties;  // "_MainTex"
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

// What one drawing root draws this frame.
struct CanvasDraw {
  Ref<Canvas> canvas;
  RenderMode mode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  int layer = 0;
  Matrix4 localToWorld{1.0f};
  std::unique_ptr<Mesh> mesh;
  std::vector<UiDrawBatch> batches;
  int graphicCount = 0;  // graphics that put triangles in
  // Boxes in root space that graphics fill with fully opaque pixels (see
  // Graphic::FillsItsBoxOpaquely), for knowing when the UI hides the whole screen.
  std::vector<Rect> opaqueBoxes;
  bool seen = false;     // built this frame
  MeshData scratch;      // the next contents, swapped into the mesh when they differ
};

class CanvasBatcher {
 public:
  static void Build(Canvas& root, CanvasDraw& out);
};

}  // namespace rs
