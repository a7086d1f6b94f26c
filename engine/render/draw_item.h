#pragma once
// DrawItem: one thing to draw this frame: a sub-mesh of a mesh with a material (and optional
// per-renderer overrides) at a world matrix, on a layer. Renderer components hand a list of
// these to the FrameRenderer each frame; the pointers only need to live until Render returns.

#include <glm/mat4x4.hpp>

#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/render_device.h"

namespace rs {

struct DrawItem {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  const MaterialPropertyBlock* properties = nullptr;  // may be null
  glm::mat4 world{1.0f};
  int layer = 0;            // 0..31, matched against the camera's culling mask
  bool castShadows = true;  // ignored for transparent materials, which never cast
  bool receiveShadows = true;
  int sortingOrder = 0;  // transparent items: lower draws first within a queue
  DrawKind kind = DrawKind::Mesh;  // for the draw counts only
  // The whole model it is a part of (ModelBatchRoot; 0: none) and its place in it (the part's
  // number times 256 plus the sub-mesh), so a model's parts come together in one order.
  uint64_t model = 0;
  uint32_t modelPart = 0;
};

}  // namespace rs
