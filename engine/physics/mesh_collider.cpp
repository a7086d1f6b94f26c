/*
 * Holds a collider's triangle mesh as shared constant data that is replaced, not edited, on
 * change.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/field_visitor.h"

namespace rs {

MeshCollider::MeshCollider()
    : Collider(ColliderShapeKind::Mesh), mesh_(std::make_shared<MeshColliderData>()) {}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  auto data = std::make_shared<MeshColliderData>();
  data->vertices = std::move(vertices);
  data->indices = std::move(indices);
  // Holders of the old pointer from mesh() keep the old arrays intact.
  mesh_ = std::move(data);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}

void MeshCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("convex", convex_);
  // The visitor gets copies because the shared data is const; a visitor that assigns has its
  // values put in through SetMesh.
  std::vector<Vector3> vertices = mesh_->vertices;
  std::vector<int> indices = mesh_->indices;
  visitor.Field("vertices", vertices);
  visitor.Field("indices", indices);
  if (visitor.Assigns()) SetMesh(std::move(vertices), std::move(indices));
}

}  // namespace rs
