/*
 * Holds a body's settings and passes them, along with velocities, poses and forces, to the physics
 * world. entry_ is the link: while it is null, setters only store their values and forces are
 * dropped. Enabling the component adds the body to the world, and disabling or destroying it takes
 * the body out. Most settings reach the world through Changed, while velocities, forces and sleep
 * act on the Bullet body at once. Poses are written to the transform first and then placed in the
 * world, except for moves of a kinematic body, which wait in the entry.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace rs {
namespace {

// Gives 0 for a frozen axis and 1 for a free one, to be multiplied into a velocity. With
// FreezePositionY the mask is (1, 0, 1), so (3, 5, 0) becomes (3, 0, 0).
btVector3 PositionMask(RigidbodyConstraints c) {
  using RC = RigidbodyConstraints;
  return {HasFlag(c, RC::FreezePositionX) ? 0.0f : 1.0f,
          HasFlag(c, RC::FreezePositionY) ? 0.0f : 1.0f,
          HasFlag(c, RC::FreezePositionZ) ? 0.0f : 1.0f};
}
btVector3 RotationMask(RigidbodyConstraints c) {
  using RC = RigidbodyConstraints;
  return {HasFlag(c, RC::FreezeRotationX) ? 0.0f : 1.0f,
          HasFlag(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
          HasFlag(c, RC::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody() = default;

// A component can be destroyed while still in the world, and its entry must not outlive it. The
// world itself may be gone by then, hence Find and the null test.
Rigidbody::~Rigidbody() {
  if (entry_)
    if (auto* world = detail::PhysicsWorld::Find()) world->RemoveBody(this, false);
}

void Rigidbody::OnEnable() {
  detail::PhysicsWorld::Get().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (auto* world = detail::PhysicsWorld::Find()) world->RemoveBody(this);
}

void Rigidbody::Changed() {
  if (entry_) detail::PhysicsWorld::Get().BodyChanged(this);
}

void Rigidbody::SetMass(float kilograms) {
  // NaN and infinity become 1, while zero and negative values become 1e-7. The mass must stay
  // above zero because Bullet treats a body of mass 0 as static.
  mass_ = std::isfinite(kilograms) ? std::max(kilograms, 1e-7f) : 1.0f;
  Changed();
}
void Rigidbody::SetDrag(float drag) {
  // With 0 as the first argument, std::max also turns NaN into 0. The value is only stored; the
  // world is not told of a change.
  drag_ = std::max(0.0f, drag);
}
void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
}
void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  Changed();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  Changed();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  // Drops bits that belong to none of the six axis flags.
  constraints_ = constraints & RigidbodyConstraints::FreezeAll;
  Changed();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  collisionDetectionMode_ = mode;
  Changed();
}

Vector3 Rigidbody::velocity() const {
  return entry_ ? detail::FromBt(entry_->rb->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  // Stored even when the body is in the world or kinematic, though velocity() reads from Bullet
  // while there is an entry.
  velocity_ = velocity;
  if (!entry_ || entry_->kinematic) return;
  entry_->rb->setLinearVelocity(detail::ToBt(velocity) * PositionMask(constraints_));
  // Setting zero does not wake a sleeping body; any other velocity must, or Bullet would not move
  // it.
  if (velocity != Vector3(0.0f)) entry_->rb->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return entry_ ? detail::FromBt(entry_->rb->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (!entry_ || entry_->kinematic) return;
  entry_->rb->setAngularVelocity(detail::ToBt(radiansPerSecond) * RotationMask(constraints_));
  if (radiansPerSecond != Vector3(0.0f)) entry_->rb->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  // The velocity of a point is v + w x r, with r measured from the centre of mass. For v = (3, 0,
  // 0), w = (0, 2, 0) and r = (1, 0, 0) it is (3, 0, -2).
  if (!entry_) return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
  btVector3 rel = detail::ToBt(worldPoint) - entry_->rb->getCenterOfMassPosition();
  return detail::FromBt(entry_->rb->getVelocityInLocalPoint(rel));
}

Vector3 Rigidbody::position() const {
  return transform()->position();
}

// The transform must be set first, since PlaceBody is handed only the body and no pose. The layer
// is noted even when the body is not in the world.
void Rigidbody::SetPosition(Vector3 position) {
  transform()->SetPosition(position);
  detail::PhysicsWorld::NoteBodyPlaced(gameObject()->layer());
  if (entry_) detail::PhysicsWorld::Get().PlaceBody(this);
}

Quaternion Rigidbody::rotation() const {
  return transform()->rotation();
}

void Rigidbody::SetRotation(Quaternion rotation) {
  transform()->SetRotation(rotation);
  if (entry_) detail::PhysicsWorld::Get().PlaceBody(this);
}

// For a kinematic body in the world this only records a target, and a second call before the
// target is used replaces the first.
void Rigidbody::MovePosition(Vector3 position) {
  if (entry_ && isKinematic_) {
    entry_->hasMove = true;
    entry_->movePosition = position;
    return;
  }
  SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (entry_ && isKinematic_) {
    entry_->hasTurn = true;
    // Normalised because only a unit quaternion is a pure rotation.
    entry_->moveRotation = math::Normalize(rotation);
    return;
  }
  SetRotation(rotation);
}

Vector3 Rigidbody::centerOfMass() const {
  if (hasCustomCenterOfMass_) return customCenterOfMass_;
  if (entry_) {
    detail::PhysicsWorld::Get().SyncStructure();
    // entry_ is tested again because SyncStructure may change the world's bodies. Without an entry
    // or a custom value the result is the object's origin.
    if (entry_) return entry_->centerOfMass;
  }
  return Vector3(0.0f);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  hasCustomCenterOfMass_ = true;
  customCenterOfMass_ = local;
  Changed();
}

void Rigidbody::ResetCenterOfMass() {
  hasCustomCenterOfMass_ = false;
  Changed();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  return transform()->TransformPoint(centerOfMass());
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // One test covers three components: a NaN or infinity in any of them makes the sum non-finite.
  // Letting it through would spoil the body's velocity and then its pose.
  if (!entry_ || isKinematic_ || !std::isfinite(force.x + force.y + force.z)) return;
  btRigidBody* rb = entry_->rb.get();
  btVector3 f = detail::ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass, so multiplying first cancels it. An acceleration of 3 on a
      // mass of 4 is applied as a force of 12 and gives 3 again.
      rb->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb->applyCentralImpulse(f * mass_);
      break;
  }
  // Applying a force does not wake a body in Bullet, and a sleeping one is not moved.
  rb->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  AddForce(transform()->TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!entry_ || isKinematic_ || !std::isfinite(torque.x + torque.y + torque.z)) return;
  btRigidBody* rb = entry_->rb.get();
  btVector3 t = detail::ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb->applyTorque(t);
      break;
    case ForceMode::Impulse:
      rb->applyTorqueImpulse(t);
      break;
    // Mass-free modes change the spin directly, as the frozen axes allow.
    case ForceMode::Acceleration:
      // The spin is set directly, so the time step must be multiplied in here: 10 rad/s² over a
      // 0.02 s step adds 0.2 rad/s. The angular factor keeps frozen axes still.
      rb->setAngularVelocity(rb->getAngularVelocity() +
                             t * Time::fixedDeltaTime() * rb->getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
  if (!entry_ || isKinematic_ || !std::isfinite(force.x + force.y + force.z)) return;
  btRigidBody* rb = entry_->rb.get();
  btVector3 f = detail::ToBt(force);
  // Bullet wants the offset from the centre of mass in world axes, not a world point. A force
  // whose line misses the centre also adds spin.
  btVector3 rel = detail::ToBt(worldPosition) - rb->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      rb->applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      rb->applyForce(f * mass_, rel);
      break;
    case ForceMode::Impulse:
      rb->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      rb->applyImpulse(f * mass_, rel);
      break;
  }
  rb->activate(true);
}

// Distance is measured from the true position, direction from the lowered one. For a body 2 to the
// right, with force 100, radius 8 and modifier 2, the scale is 1 - 2/8 = 0.75, and a push of 75
// goes up and right at 45 degrees.
void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  Vector3 center = detail::FromBt(entry_->rb->getCenterOfMassPosition());
  float distance = glm::length(center - position);
  float scale = 1.0f;
  if (radius > 0.0f) {
    if (distance > radius) return;
    scale = 1.0f - distance / radius;
  }
  Vector3 from = position - Vector3(0.0f, upwardsModifier, 0.0f);
  Vector3 direction = math::Normalized(center - from);
  // A body centred exactly on the lowered point has no direction away from it, so it is pushed
  // straight up.
  if (direction == Vector3(0.0f)) direction = math::kUp;
  AddForce(direction * (force * scale), mode);
}

bool Rigidbody::IsSleeping() const {
  return entry_ && !entry_->kinematic && entry_->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!entry_ || entry_->kinematic) return;
  // The velocities are cleared first, or the body would go on with its old motion when woken.
  entry_->rb->setLinearVelocity(btVector3(0, 0, 0));
  entry_->rb->setAngularVelocity(btVector3(0, 0, 0));
  entry_->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (entry_ && !entry_->kinematic) entry_->rb->activate(true);
}

void Rigidbody::VisitFields(FieldVisitor& visitor) {
  Component::VisitFields(visitor);
  visitor.Field("mass", mass_);
  visitor.Field("drag", drag_);
  visitor.Field("angularDrag", angularDrag_);
  visitor.Field("useGravity", useGravity_);
  visitor.Field("isKinematic", isKinematic_);
  int constraints = static_cast<int>(constraints_);
  visitor.Field("constraints", constraints);
  visitor.Field("collisionDetectionMode", collisionDetectionMode_);
  // Loaded values are written straight to the fields and bypass the setters, so the same limits
  // are applied again here. Keep them in step with SetMass, SetDrag, SetAngularDrag and
  // SetConstraints.
  if (visitor.Assigns()) {
    mass_ = std::isfinite(mass_) ? std::max(mass_, 1e-7f) : 1.0f;
    drag_ = std::max(0.0f, drag_);
    angularDrag_ = std::max(0.0f, angularDrag_);
    constraints_ = static_cast<RigidbodyConstraints>(constraints) & RigidbodyConstraints::FreezeAll;
    Changed();
  }
}

}  // namespace rs
