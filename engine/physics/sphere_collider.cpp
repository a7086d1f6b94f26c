/*
 * Stores a sphere's centre and radius, keeps the radius free of a minus sign and reports changes
 * through ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/field_visitor.h"

namespace rs {

void SphereCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

void SphereCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("center", center_);
  visitor.Field("radius", radius_);
  if (visitor.Assigns()) {
    // Assigned data bypasses SetRadius: -0.5 becomes 0.5 here.
    radius_ = std::abs(radius_);
    ShapeChanged();
  }
}

}  // namespace rs
