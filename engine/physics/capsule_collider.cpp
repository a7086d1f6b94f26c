/*
 * Stores a capsule's measurements, keeps radius and height from being negative, and reports each
 * change to the base collider.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>

#include "engine/core/field_visitor.h"

namespace rs {

void CapsuleCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::abs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  int d = static_cast<int>(direction);
  // An enum can hold a number cast from elsewhere; 3, for example, falls back to Y.
  direction_ = d >= 0 && d <= 2 ? direction : CapsuleDirection::Y;
  ShapeChanged();
}

void CapsuleCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("center", center_);
  visitor.Field("radius", radius_);
  visitor.Field("height", height_);
  visitor.Field("direction", direction_);
  if (visitor.Assigns()) {
    radius_ = std::abs(radius_);
    height_ = std::abs(height_);
    // Checks the visited direction and also reports the shape change for all the fields.
    SetDirection(direction_);
  }
}

}  // namespace rs
