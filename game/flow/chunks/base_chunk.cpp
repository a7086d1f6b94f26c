/*
 * Works out a chunk's two ground corners from its ground mesh as the chunk wakes. Without
 * automatic borders, or without a usable mesh, the corners read through VisitFields stay in force.
 */
#include "game/flow/chunks/base_chunk.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"

namespace roadsquad {

void BaseChunk::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("groundMeshFilter", groundMeshFilter);
  v.Field("leftDownPosition", leftDownPosition);
  v.Field("rightUpPosition", rightUpPosition);
  v.Field("isAutoBorders", isAutoBorders);
  v.Field("chunkType", chunkType);
  v.Field("maxBoundsOffset", maxBoundsOffset);
  v.Field("minBoundsOffset", minBoundsOffset);
}

void BaseChunk::Awake() {
  if (isAutoBorders) RecalculateBorders();
}

bool BaseChunk::RecalculateBorders() {
  rs::MeshFilter* ground = groundMeshFilter.Get();
  rs::Mesh* mesh = ground ? ground->sharedMesh() : nullptr;
  if (!mesh || mesh->GetBounds().IsEmpty()) return false;
  const rs::Bounds& bounds = mesh->GetBounds();
  // In the chunk's own space, so the corners hold wherever the chunk is placed.
  const rs::Transform* groundTransform = ground->transform();
  // Mesh bounds are in the ground's own units, so only its scale relative to the chunk counts: a
  // ground at 6 under a chunk at 2 gives 3, and a mesh edge at 10 lies 30 chunk units from the
  // ground's origin.
  const rs::Vector3 scale = groundTransform->lossyScale() / transform()->lossyScale();
  const rs::Vector3 at = transform()->InverseTransformPoint(groundTransform->position());
  leftDownPosition = {at.x + bounds.min.x * scale.x, 0, at.z + bounds.min.z * scale.z};
  rightUpPosition = {at.x + bounds.max.x * scale.x, 0, at.z + bounds.max.z * scale.z};
  return true;
}

}  // namespace roadsquad
