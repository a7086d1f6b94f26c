#pragma once
// SphereCollider: a ball of `radius` centred at `center` in the object's local space; the
// radius scales with the largest axis of the object's world scale.

#include "engine/physics/collider.h"

namespace rs {

class SphereCollider : public Collider {
  RS_COMPONENT(SphereCollider)

 public:
  SphereCollider() : Collider(ColliderShapeKind::Sphere) {}

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);  // negative is taken as positive

  void VisitFields(FieldVisitor& visitor) override;

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace rs
