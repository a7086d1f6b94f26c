/*
 * Draws on the MeshFilter of its own object, keeping the one it found and looking again once that
 * is gone or destroyed.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace rs {

MeshFilter* MeshRenderer::meshFilter() const {
  MeshFilter* filter = filter_.Get();
  if (!filter || filter->IsDestroyed()) {
    filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    filter_ = filter;
  }
  return filter;
}

const Mesh* MeshRenderer::CurrentMesh() const {
  MeshFilter* filter = meshFilter();
  return filter ? filter->sharedMesh() : nullptr;
}

}  // namespace rs
