#pragma once
// MeshCombiner: bakes several meshes, each with its own matrix, into one mesh so a static
// building or a vehicle made of many primitives costs one draw per material instead of one per
// part. Each source sub-mesh becomes its own sub-mesh of the result, in input order, so a
// renderer lists the parts' materials in the same order (sub-mesh k uses material k); with
// mergeSubMeshes everything lands in one sub-mesh for a single material.

#include <span>

#include <glm/mat4x4.hpp>

#include "engine/render/mesh.h"

namespace rs {

struct CombineInstance {
  const MeshData* mesh = nullptr;  // null entries are skipped
  glm::mat4 transform{1.0f};
  int subMesh = -1;  // -1 takes every sub-mesh of the source, in order
};

struct MeshCombiner {
  // Normals follow the inverse-transpose and stay unit length; a mirroring matrix flips the
  // winding so faces keep pointing out. If any source has vertex colours the result has them,
  // white for sources without. Vertices are copied whole even when one sub-mesh is taken.
  static MeshData Combine(std::span<const CombineInstance> instances, bool mergeSubMeshes = false);
};

}  // namespace rs
