/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and shape changes
 * are passed on while it has an entry. The queries read that entry, and fall back to a plain
 * answer when there is none.
 */
#include "engine/physics/collider.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace rs {

Collider::Collider(ColliderShapeKind kind) : kind_(kind) {}

Collider::~Collider() {
  // Normally gone already (OnDisable); this covers objects freed without being switched off.
  if (entry_)
    if (auto* world = detail::PhysicsWorld::Find()) world->RemoveCollider(this, false);
}

void Collider::OnEnable() {
  detail::PhysicsWorld::Get().AddCollider(this);
}

void Collider::OnDisable() {
  // Find may return null, in which case there is nothing to leave.
  if (auto* world = detail::PhysicsWorld::Find()) world->RemoveCollider(this);
}

void Collider::ShapeChanged() {
  // Without an entry the new values simply stay in the fields.
  if (entry_) detail::PhysicsWorld::Get().ColliderChanged(this);
}

void Collider::SetIsTrigger(bool trigger) {
  // Setting the same value again causes no work in the world.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!entry_) return nullptr;
  detail::PhysicsWorld::Get().SyncStructure();
  // The entry is tested again after the sync instead of relying on the earlier test.
  return entry_ && entry_->body ? entry_->body->rigidbody : nullptr;
}

ColliderBounds Collider::bounds() const {
  if (entry_) {
    detail::PhysicsWorld::Get().SyncStructure();
    if (entry_ && entry_->shape) return detail::PhysicsWorld::BoundsOf(*entry_);
  }
  ColliderBounds empty;
  empty.center = transform() ? transform()->position() : Vector3(0.0f);
  return empty;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // A miss for this reason leaves `hit` untouched.
  if (!entry_) return false;
  return detail::PhysicsWorld::Get().RaycastCollider(*entry_, ray, maxDistance, hit);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
  if (!entry_) return position;
  detail::PhysicsWorld::Get().SyncStructure();
  // With no shape to measure, the given position comes back unchanged.
  if (!entry_ || !entry_->shape) return position;
  return detail::PhysicsWorld::ClosestPointOf(*entry_, position);
}

void Collider::VisitFields(FieldVisitor& visitor) {
  Component::VisitFields(visitor);
  visitor.Field("isTrigger", isTrigger_);
  if (visitor.Assigns()) ShapeChanged();
}

}  // namespace rs
