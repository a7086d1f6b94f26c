/*
 * Holds a mesh and the path it can be loaded from, where failed_ stops a bad path from being
 * retried on each read and ownCopy_ marks a mesh that is already private.
 */
#include "engine/render/mesh_filter.h"

#include "engine/core/field_visitor.h"
#include "engine/render/mesh_assets.h"

namespace rs {

void MeshFilter::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  std::string path = path_;
  std::shared_ptr<void> handle = mesh_;
  v.FieldAssetHandle("mesh", path, "Mesh", handle);
  if (!v.Assigns()) return;
  if (handle && handle != mesh_) {
    // A copy of a filter whose mesh was set in code (cloning an instantiated unit).
    path_ = std::move(path);
    mesh_ = std::static_pointer_cast<Mesh>(handle);
    failed_ = false;
    ownCopy_ = false;
  } else if (path != path_ || !handle) {
    // This also runs when no mesh is held, clearing failed_ so that a missing file is tried again.
    SetMeshPath(std::move(path));
  }
}

const std::shared_ptr<Mesh>& MeshFilter::sharedMeshPtr() const {
  if (!mesh_ && !failed_ && !path_.empty()) {
    mesh_ = MeshAssets::Load(path_);
    failed_ = !mesh_;
  }
  return mesh_;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  failed_ = false;
  ownCopy_ = false;
}

void MeshFilter::SetMeshPath(std::string path) {
  path_ = std::move(path);
  mesh_.reset();
  failed_ = false;
  ownCopy_ = false;
}

Mesh* MeshFilter::mesh() {
  const std::shared_ptr<Mesh>& shared = sharedMeshPtr();
  if (!shared) return nullptr;
  if (!ownCopy_) {
    // The name shared refers to mesh_ itself, so the copy is built completely before the
    // assignment replaces its source.
    mesh_ = std::make_shared<Mesh>(shared->Data(), shared->Name() + " (Instance)");
    ownCopy_ = true;
  }
  return mesh_.get();
}

}  // namespace rs
