#pragma once
// MeshCollider: a triangle mesh from vertex and index arrays (three indices a triangle), in the
// object's local space. A plain mesh is a surface for static and kinematic use (ground, walls);
// with `convex` the collider is the convex hull of the vertices, which dynamic bodies need (a
// dynamic body uses the hull even when convex is off, with a warning). A mesh without
// triangles has no shape and touches nothing. Indices outside the vertex array are dropped.

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace rs {

struct MeshColliderData {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

class MeshCollider : public Collider {
  RS_COMPONENT(MeshCollider)

 public:
  MeshCollider();

  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  const std::vector<Vector3>& vertices() const { return mesh_->vertices; }
  const std::vector<int>& indices() const { return mesh_->indices; }
  // Shared, unchanging copy of the mesh (the physics world keeps it while building shapes).
  std::shared_ptr<const MeshColliderData> mesh() const { return mesh_; }
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

  void VisitFields(FieldVisitor& visitor) override;

 private:
  std::shared_ptr<const MeshColliderData> mesh_;
  bool convex_ = false;
};

}  // namespace rs
