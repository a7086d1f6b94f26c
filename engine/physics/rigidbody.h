#pragma once
// Rigidbody: puts its object under physics. The colliders on its object and on children
// (down to the next Rigidbody) make one compound body. A dynamic body is moved by gravity,
// forces and contacts and writes its pose back to the transform after each step; a kinematic
// body is moved by MovePosition / MoveRotation or by its transform and pushes dynamic bodies
// without being pushed.
//
// Units: mass in kilograms, velocities in metres per second, angular velocity in radians per
// second (world axes), rotations as quaternions. Drag follows the usual game rule: each step
// v *= 1 / (1 + drag * dt) (angularDrag likewise for the spin).
//
// Setting the transform of a dynamic body teleports it at the next step (velocity kept);
// SetPosition / SetRotation / MovePosition on a dynamic body place it at once.
// Deactivating the object stops the body and clears its velocity.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"

namespace rs {

namespace detail {
struct BodyEntry;
class PhysicsWorld;
}  // namespace detail

enum class ForceMode {
  Force,           // newtons over the step: dv = F / m * dt
  Acceleration,    // m/s² over the step, mass ignored: dv = a * dt
  Impulse,         // newton-seconds, now: dv = J / m
  VelocityChange,  // m/s, now, mass ignored
};

// Axes a body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                           static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag) &&
         static_cast<int>(flag) != 0;
}

enum class CollisionDetectionMode {
  Discrete,    // contacts found at step positions; fast small bodies can pass through thin ones
  Continuous,  // the body's sweep is checked against solid colliders (bullets, shells)
};

class Rigidbody : public Component {
  RS_COMPONENT(Rigidbody)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);  // values below 1e-7 become 1e-7
  float drag() const { return drag_; }
  void SetDrag(float drag);  // negative becomes 0
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 radiansPerSecond);
  // Velocity of a world point moving with the body.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // The pose of the body's object (its transform's pivot, not the centre of mass).
  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  // Kinematic: moves there during the next step (pushing dynamic bodies on the way).
  // Dynamic: placed there at once.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // Centre of mass in the object's local space; computed from the colliders unless set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
  // A push away from an explosion. The force falls off linearly from full at the explosion
  // to zero at `radius`, measured from `position` to the body's centre of mass; beyond the
  // radius nothing happens (a radius of 0 means full force at any distance). The push points
  // from `position` lowered by `upwardsModifier` to the centre of mass, so a positive modifier
  // lifts bodies more. Applied at the centre of mass (no spin).
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class detail::PhysicsWorld;
  void Changed();  // a setting changed: the world applies it before the next step or query

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  bool hasCustomCenterOfMass_ = false;
  Vector3 customCenterOfMass_{0.0f};
  // Kept while the body is not in the world, handed to it when it joins.
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  detail::BodyEntry* entry_ = nullptr;
};

}  // namespace rs

RS_ENUM_NAMES(rs::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange")
RS_ENUM_NAMES(rs::CollisionDetectionMode, "Discrete", "Continuous")
