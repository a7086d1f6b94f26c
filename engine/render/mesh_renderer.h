#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same object with its materials (one per
// sub-mesh; see renderer.h), at the object's world matrix, on the object's layer. Identical mesh
// and material pairs across renderers draw instanced, so a crowd costs one draw per part.

#include "engine/core/object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace rs {

class MeshRenderer : public Renderer {
  RS_COMPONENT(MeshRenderer)

 public:
  // The filter whose mesh is drawn (found on the object on first use).
  MeshFilter* meshFilter() const;

 protected:
  const Mesh* CurrentMesh() const override;

 private:
  mutable Ref<MeshFilter> filter_;
};

}  // namespace rs
