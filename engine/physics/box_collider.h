#pragma once
// BoxCollider: a box of `size` centred at `center` in the object's local space.

#include "engine/physics/collider.h"

namespace rs {

class BoxCollider : public Collider {
  RS_COMPONENT(BoxCollider)

 public:
  BoxCollider() : Collider(ColliderShapeKind::Box) {}

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);  // negative axes are taken as positive

  void VisitFields(FieldVisitor& visitor) override;

 private:
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
};

}  // namespace rs
