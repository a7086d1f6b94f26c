#pragma once
// CapsuleCollider: a capsule of total `height` (end to end, at least 2 * radius) along its
// `direction` axis (X, Y or Z of the object), centred at `center`.

#include "engine/core/field_visitor.h"
#include "engine/physics/collider.h"

namespace rs {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
  RS_COMPONENT(CapsuleCollider)

 public:
  CapsuleCollider() : Collider(ColliderShapeKind::Capsule) {}

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);

  void VisitFields(FieldVisitor& visitor) override;

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace rs

RS_ENUM_NAMES(rs::CapsuleDirection, "X", "Y", "Z")
