#pragma once
// MeshFilter: which mesh an object's MeshRenderer draws. Data names it by resource path
// ("mesh": "Primitives/Capsule" for a built-in shape, "Units/Tank" for a mesh file; see
// mesh_assets.h); code may hand it a mesh directly (procedural or combined meshes). The mesh
// loads on first use; a missing one reads as null and the renderer draws nothing.
//
//   auto* filter = soldier->AddComponent<MeshFilter>();
//   filter->SetMeshPath("Primitives/Capsule");
//   soldier->AddComponent<MeshRenderer>()->SetSharedMaterial(olive);

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace rs {

class MeshFilter : public Component {
  RS_COMPONENT(MeshFilter)

 public:
  void VisitFields(FieldVisitor& visitor) override;

  // The shared mesh (loaded on first use); null when none is set or it is missing.
  Mesh* sharedMesh() const { return sharedMeshPtr().get(); }
  const std::shared_ptr<Mesh>& sharedMeshPtr() const;
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  const std::string& meshPath() const { return path_; }
  void SetMeshPath(std::string path);
  // This object's own copy of the mesh, made on first use and put in place of the shared one,
  // for edits that must not reach every other user of the mesh.
  Mesh* mesh();

 private:
  std::string path_;
  mutable std::shared_ptr<Mesh> mesh_;
  mutable bool failed_ = false;
  bool ownCopy_ = false;
};

}  // namespace rs
