/*
 * Stores a box's centre and size and reports each change to the base collider.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/field_visitor.h"

namespace rs {

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

void BoxCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("center", center_);
  visitor.Field("size", size_);
  // Visited values bypass SetSize, so (-2, 1, 1) is made (2, 1, 1) here.
  if (visitor.Assigns()) {
    size_ = glm::abs(size_);
    ShapeChanged();
  }
}

}  // namespace rs
