#pragma once
// MergedGeometry: bakes small things that share a material but not a mesh (a particle
// system's quads, a unit's health bar canvas) into one mesh, so that a run of them costs one
// draw instead of one each. Items are appended in the order they should draw, which keeps the
// back-to-front order of transparent things inside the merged draw. Each item's sub-mesh is
// copied with its world matrix applied and its "_Color" folded into the vertex colours, so the
// merged mesh draws at the identity with a single white instance.
//
//   MeshData merged;
//   for (const DrawItem* item : run)
//     MergedGeometry::Append(merged, *item->mesh, item->subMesh, item->world, tint);

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace rs {

struct MergedGeometry {
  // Bigger meshes draw on their own: copying them every frame would cost more than the draw
  // it saves.
  static constexpr uint32_t kMaxItemVertices = 1024;
  // One merged mesh holds at most this many vertices; a longer run starts another.
  static constexpr uint32_t kMaxVertices = 65536;

  static bool Fits(const Mesh& mesh) { return mesh.Data().VertexCount() <= kMaxItemVertices; }
  // Copies the vertices the sub-mesh uses and its triangles to the end of `out`. Normals follow
  // the inverse-transpose; a mirroring matrix flips the winding so faces keep their side.
  // `premultiplyAs` Alpha or Additive stores the colours premultiplied by their alpha (with
  // alpha 0 for Additive), for a run that mixes both and draws with premultiplied blending.
  static void Append(MeshData& out, const Mesh& mesh, int subMesh, const glm::mat4& world,
                     const glm::vec4& color, BlendMode premultiplyAs = BlendMode::Opaque);
};

}  // namespace rs
