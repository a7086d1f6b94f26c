#pragma once
// Collider: the shape of an object for physics. Without a Rigidbody on its object or an
// ancestor the collider is static; moving its transform moves it (seen at the next step, or
// at once after Physics::SyncTransforms). With one, it is part of that body (attachedRigidbody).
//
// A trigger collider has no contact response: it reports OnTriggerEnter / OnTriggerExit with
// every collider it overlaps (static, kinematic or dynamic, trigger or not) when their layers
// collide. Solid colliders report OnCollisionEnter / OnCollisionExit when at least one side is
// a dynamic body. See engine/physics/physics.h for the delivery rules.
//
// Shape sizes scale with the object's world scale. Shape setters take effect before the next
// step or query.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_bounds.h"
#include "engine/physics/raycast_hit.h"

namespace rs {

class Rigidbody;
namespace detail {
struct ColliderEntry;
class PhysicsWorld;
}  // namespace detail

enum class ColliderShapeKind { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
 public:
  static constexpr const char* kTypeName = "Collider";
  const char* GetTypeName() const override { return kTypeName; }

  explicit Collider(ColliderShapeKind kind);
  ~Collider() override;

  ColliderShapeKind shapeKind() const { return kind_; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The body this collider belongs to, or null for a static collider (also while disabled).
  Rigidbody* attachedRigidbody() const;
  // World box around the shape; zero size at the object's position while not in the world.
  ColliderBounds bounds() const;
  // Casts a ray against this collider alone (whatever its layer or trigger flag).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The point of the shape nearest to `position` (the position itself when inside).
  Vector3 ClosestPoint(Vector3 position) const;

  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() final;
  void OnDisable() final;

 protected:
  // A shape field changed.
  void ShapeChanged();

 private:
  friend class detail::PhysicsWorld;
  ColliderShapeKind kind_;
  bool isTrigger_ = false;
  detail::ColliderEntry* entry_ = nullptr;
};

}  // namespace rs
